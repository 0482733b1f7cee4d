#pragma once

#include <string>

#include "cars/TrickType.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "track/PlayerCarEnterObserver.h"
#include "track/PropertyBlockColor.h"
#include "track/TrackFwd.h"

namespace CodeBase::Trials {

// A gate across a stage's road that asks for a trick as the player's car
// passes it (the trick gates goal decides pass or fail and marks the gate).
// Companions found when it first runs, by child name: "Line" (stretched to
// the road's width there), "Trigger" (its PlayerCarEnterObserver), "Passed"
// and "Failed" (PropertyBlockColor marks of the line), and a fireworks
// component of the track anywhere below. Any of them may be missing; the
// matching effect is then skipped (without a trigger the gate is never
// entered).
class TrickGate : public Engine::Component {
public:
    static constexpr int FailHapticStrength = 2;
    static constexpr float FailPulseDelay = 0.05f; // seconds between the two pulses
    static constexpr float LineHeight = 0.6f;
    static constexpr float LineDepth = 0.8f;

    Cars::Core::TrickType _trick = Cars::Core::TrickType::Turn360;

    Cars::Core::TrickType Trick() const { return _trick; }
    // The number shown above the gate ("Gate 2").
    void ShowLabel(std::string text) { _label = std::move(text); }
    const std::string& Label() const { return _label; }
    // The passed colour, the fireworks and a heavy pulse.
    void MarkPassed();
    // The failed colour and two selection pulses.
    void MarkFailed();
    // Both colour marks reset.
    void ResetMark();
    // 0 not marked, 1 passed, -1 failed (the last mark).
    int Mark() const { return _mark; }

    Engine::Event<TrickGate&> Entered;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindCompanions();
    Services::Haptics::HapticWrapper* Haptic() const;

    Engine::Handle<Engine::Object> _line;
    Engine::Handle<Logic::Track::PlayerCarEnterObserver> _observer;
    Engine::Handle<Logic::Track::PropertyBlockColor> _passedColor;
    Engine::Handle<Logic::Track::PropertyBlockColor> _failedColor;
    Logic::Track::IRoadFireworks* _fireworks = nullptr;
    Engine::Handle<Engine::Component> _fireworksHolder;
    std::string _label;
    Engine::Subscription _entered;
    bool _found = false;
    int _mark = 0;
};

} // namespace CodeBase::Trials
