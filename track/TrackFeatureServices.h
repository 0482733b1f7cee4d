#pragma once

#include <memory>

#include "core/CoreFwd.h"
#include "core/HapticWrapper.h"
#include "engine/assets/AssetsFwd.h"
#include "engine/math/Color.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// What the track's race features (coins, checkpoints, drift zones) use of the
// race while they are built and while a race runs. The composition root fills
// it once; whatever is null is done without (no pulses, no message, a
// difficulty of 0, no coins of a missing template). Everything pointed to
// must outlive the tracks built with it.
struct TrackFeatureServices {
    ITrackScoreKeeper* ScoreKeeper = nullptr; // the race's difficulty
    Data::RaceProgress* RaceProgress = nullptr; // the highest checkpoint passed
    Engine::Handle<Services::Haptics::HapticWrapper> Haptic;
    ITrackMessages* Messages = nullptr; // the HUD's pop-ups
    Engine::Color PerfectColor{1.0f, 0.92f, 0.016f, 1.0f}; // "race.perfect" (the colour table's yellow)
    Engine::Random* Random = nullptr; // the game's generator (coin spawns)

    std::shared_ptr<const Engine::Template> Coin; // coin runs and bonus rows
    std::shared_ptr<const Engine::Template> Checkpoint;
    std::shared_ptr<const Engine::Template> RingCoin; // the scene's coin, for the rings
    std::shared_ptr<const Engine::Template> Cone;

    // The coin, checkpoint and cone templates of the data folder ("Track/Coin",
    // "Track/Checkpoint", "Track/Cone", the paths the track record names),
    // read through the game's template reader; its component registry must
    // know the track's components (RegisterTrackComponents). Each is built
    // once to be sure it can be: one that is missing or cannot be built is
    // logged as an error and left null, and the races go without it.
    static TrackFeatureServices WithTemplates(Engine::TemplateLibrary& templates);

    // The race's difficulty 0..1 (0 without a score keeper).
    float Difficulty() const;
    Services::Haptics::HapticWrapper* HapticGate() const { return Haptic.Get(); }
};

} // namespace CodeBase::Logic::Track
