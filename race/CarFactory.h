#pragma once

#include <functional>

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/SceneFwd.h"
#include "race/ICarFactory.h"
#include "race/RaceCarFeatures.h"
#include "race/RaceFwd.h"

class ScoreManager;

namespace CodeBase::Race {

// The race's cars, assembled in code (the cars' models are built from
// numbers at load, so a car is its body, its companions and a model).
//
//   player's car   trick turns and the trick count for the statistics, the
//                  coin collector (coins go to the race's reward), its sound
//                  parts, and the scene's presenter (or, without one, a
//                  presenter that reports the drift to the score keeper)
//   rival          trick turns and its stunts, its driver, and a knock-out
//                  that pays the player through the score processor
class CarFactory final : public ICarFactory {
public:
    // What the cars need; all must outlive the cars. `scores` may return
    // null (the drift-only presenter then scores nothing).
    CarFactory(Engine::World& world, Engine::Random& random, IScoreProcessor& scoreProcessor,
        std::function<ScoreManager*()> scores, IGameProgressService& gameProgress, IPlayerStatsService& playerStats);
    ~CarFactory() override;

    // For the cars made from now on.
    void SetFeatures(RaceCarFeatures features) { _features = std::move(features); }
    const RaceCarFeatures& Features() const { return _features; }

    Engine::Object& CreateOpponent(Engine::Object* parent) override;
    Cars::Core::CarController& CreatePlayer(Engine::Object* parent) override;

private:
    class CoinReward;

    Engine::World& _world;
    Engine::Random& _random;
    IScoreProcessor& _scoreProcessor;
    std::function<ScoreManager*()> _scores;
    IPlayerStatsService& _playerStats;
    std::unique_ptr<CoinReward> _coinReward;
    RaceCarFeatures _features;
};

} // namespace CodeBase::Race
