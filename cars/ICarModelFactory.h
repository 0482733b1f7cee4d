#pragma once

#include "cars/CarsFwd.h"
#include "core/IService.h"
#include "core/RemoteCarData.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Cars::Core {

// The part of the game factory a car asks for its visible model: the model
// object is created as a child of the car's object and returned.
class ICarModelFactory : public Infrastructure::Services::IService {
public:
    virtual Engine::Object* CreatePlayerCurrentCarModel(CarController& carController) = 0;
    virtual Engine::Object* CreateRandomCarModel(CarController& carController) = 0;
    virtual Engine::Object* CreateCarModel(CarController& carController, const Data::RemoteCarData& look) = 0;
};

} // namespace CodeBase::Cars::Core
