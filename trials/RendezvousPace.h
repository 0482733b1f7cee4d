#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"
#include "race/IRivalPace.h"
#include "trials/RendezvousRules.h"

namespace CodeBase::Trials {

// The lead rival's pace on a rendezvous stretch: while the player is inside
// the window, the rival's speed factor is steered (5 % of the difference per
// call) towards 1 - (rival - player - gap) / response, held within
// 1 +- MaxCorrection; outside the window it relaxes towards 1 the same way.
// A rival too far ahead is slowed, one too close or behind is sped up.
// Distances are metres along this part's road (the nearest point of its
// spline), not along the whole track. A car or road gone leaves the pace at
// its last correction.
class RendezvousPace final : public Race::IRivalPace {
public:
    static constexpr float NoCorrection = 1.0f;
    static constexpr float Smoothing = 0.05f;
    static constexpr int ProjectionSubdivisions = 3;

    RendezvousPace(Engine::Spline& road, Engine::Object& player, Engine::Object& rival, RendezvousRules rules);

    float SpeedScale(float ownScale) override;

    // The correction towards which the pace eases now.
    float TargetCorrection() const;
    float Correction() const { return _correction; }

private:
    float MetresOf(const Engine::Object& car) const;

    Engine::Handle<Engine::Spline> _road;
    Engine::Handle<Engine::Object> _player;
    Engine::Handle<Engine::Object> _rival;
    RendezvousRules _rules;
    float _correction = NoCorrection;
};

} // namespace CodeBase::Trials
