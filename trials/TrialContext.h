#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cars/CarsFwd.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/SceneFwd.h"
#include "race/RaceFwd.h"
#include "track/TrackFwd.h"
#include "trials/TrialTexts.h"

namespace CodeBase::Trials {

// What goals and stage features get when a stage run begins. Pointers are
// the race's and live until the race is torn down; Rivals are the racing
// rivals in the race world's order (parked cars are not among them).
struct TrialContext {
    const Logic::Track::RaceTrack* Track = nullptr;
    Cars::Core::CarController* Car = nullptr;
    Race::IScoreProcessor* Scores = nullptr;
    Race::IRaceReplay* Replay = nullptr;
    std::vector<Race::RivalBrain*> Rivals;
    TrialTexts* Texts = nullptr;
    // The race world the stage's cars report to, and the game's generator
    // (parked cars draw their models from it); either may be null in tests.
    Race::IRaceWorld* World = nullptr;
    Engine::Random* Random = nullptr;
    // Makes a template (a resource path) under the race HUD; null when it
    // cannot be made or there is no HUD. Empty in tests without screens.
    std::function<Engine::Object*(const std::string& path)> CreateHudObject;
    // The key prefix under which goals look up their task texts.
    TrialTaskTexts TaskTexts;

    TrialContext WithTaskTexts(TrialTaskTexts taskTexts) const
    {
        TrialContext copy = *this;
        copy.TaskTexts = std::move(taskTexts);
        return copy;
    }
};

} // namespace CodeBase::Trials
