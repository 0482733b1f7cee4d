#pragma once

#include "cars/CarsFwd.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Race {

// Makes the race's cars: a rival's object (its CarController, RivalBrain,
// OpponentElimination and DriverProgress on it) and the player's car (its
// CarController, DriverProgress and PlayerCarTransmitter), under `parent`.
class ICarFactory {
public:
    virtual ~ICarFactory() = default;
    virtual Engine::Object& CreateOpponent(Engine::Object* parent) = 0;
    virtual Cars::Core::CarController& CreatePlayer(Engine::Object* parent) = 0;
};

} // namespace CodeBase::Race
