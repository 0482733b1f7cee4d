#pragma once

#include <vector>

#include "cars/CarsFwd.h"
#include "cars/ICarModelFactory.h"
#include "core/CarData.h"
#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/random/Random.h"

namespace CodeBase::Cars::Core {

// The car-model part of the game factory for code that runs without the
// game's service container (tests, benchmarks, tools): the player's car from
// a record, random rivals that never repeat a model already in the race, and
// cars from a received look.
class StandaloneCarModelFactory final : public ICarModelFactory {
public:
    // All must outlive the factory.
    StandaloneCarModelFactory(CarModelBuilder& builder, const Services::StaticData::IStaticDataService& staticData,
        ICarColorProvider& colors, Engine::Random& random);

    // The record of the player's car; its open look values are filled in
    // from the model's defaults when its model is built.
    Data::CarData PlayerCar{Data::CarModelId::Corsair69};

    Engine::Object* CreatePlayerCurrentCarModel(CarController& carController) override;
    Engine::Object* CreateRandomCarModel(CarController& carController) override;
    Engine::Object* CreateCarModel(CarController& carController, const Data::RemoteCarData& look) override;

    // Empties the race's models, then counts the player's car in.
    void ResetModelsInRace();
    const std::vector<Data::CarModelId>& ModelsInRace() const { return _modelsInRace; }

private:
    Engine::Object* Build(CarController& car, const Data::CarData& carData);

    CarModelBuilder* _builder;
    const Services::StaticData::IStaticDataService* _staticData;
    ICarColorProvider* _colors;
    Engine::Random* _random;
    std::vector<Data::CarModelId> _modelsInRace;
};

} // namespace CodeBase::Cars::Core
