#pragma once

#include <functional>

#include "cars/CarsFwd.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/SceneFwd.h"
#include "race/ICarFactory.h"

class ScoreManager;

namespace CodeBase::Race {

// The race's cars, assembled in code (the cars' models are built from
// numbers at load, so a car is its body, its companions and a model): the
// player's car reports its drift to the score keeper; a rival carries its
// driver and a knock-out that pays the player through the score processor.
class CarFactory final : public ICarFactory {
public:
    // What the cars need; all must outlive the cars. `scores` may be null
    // (the player's drift then scores nothing).
    CarFactory(Engine::World& world, Engine::Random& random, IScoreProcessor& scoreProcessor,
        std::function<ScoreManager*()> scores);

    Engine::Object& CreateOpponent(Engine::Object* parent) override;
    Cars::Core::CarController& CreatePlayer(Engine::Object* parent) override;

private:
    Engine::World& _world;
    Engine::Random& _random;
    IScoreProcessor& _scoreProcessor;
    std::function<ScoreManager*()> _scores;
};

} // namespace CodeBase::Race
