#pragma once

#include <memory>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFwd.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// Rows of coins along the whole track of a long bonus race: groups of four
// steps, three coins side by side (7 m apart) at each, the groups spaced
// along the track.
//
//     BonusTrackCoins(path, track, coin).Create();
//
// Track positions are single-precision floats whose whole part is the index
// of a part path and whose fraction is the spline parameter within it. A
// track of three part paths gets 14 groups, 168 coins.
class BonusTrackCoins {
public:
    static constexpr int CoinsInRow = 4;
    static constexpr int Rows = 3;
    static constexpr float RowDeltaDistance = 7.0f; // metres between rows
    static constexpr float StepBetweenCoins = 0.022f; // track position
    static constexpr float StepBetweenGroups = 0.12f; // track position
    static constexpr float EndMargin = 0.18f; // track position kept free before the end
    static constexpr float Lift = 0.5f; // metres
    static constexpr const char* ContainerName = "Coins";

    // The path must outlive the call; the coins live under `track`.
    BonusTrackCoins(const TrackPath& path, Engine::Object& track, std::shared_ptr<const Engine::Template> coin);

    void Create();
    Engine::Object* Container() const { return _container.Get(); }

private:
    const TrackPath& _path;
    Engine::Handle<Engine::Object> _track;
    std::shared_ptr<const Engine::Template> _coin;
    Engine::Handle<Engine::Object> _container;
};

} // namespace CodeBase::Logic::Track
