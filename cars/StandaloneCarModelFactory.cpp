/*
 * Chooses a car record, looks its model up in the catalogue and has the builder make it. The
 * player, random and received-look paths all end in Build, which notes the model in the list of
 * models in the race. The random path reads that list to avoid repeats, so ResetModelsInRace
 * belongs before a new race's cars are made.
 */
#include "cars/StandaloneCarModelFactory.h"

#include <algorithm>

#include "cars/CarController.h"
#include "cars/CarModelBuilder.h"
#include "cars/ICarColorProvider.h"
#include "core/IStaticDataService.h"
#include "engine/base/Log.h"

namespace CodeBase::Cars::Core {

StandaloneCarModelFactory::StandaloneCarModelFactory(CarModelBuilder& builder,
    const Services::StaticData::IStaticDataService& staticData, ICarColorProvider& colors, Engine::Random& random)
    : _builder(&builder)
    , _staticData(&staticData)
    , _colors(&colors)
    , _random(&random)
{
}

void StandaloneCarModelFactory::ResetModelsInRace()
{
    _modelsInRace.clear();
    _modelsInRace.push_back(PlayerCar.ModelId);
}

Engine::Object* StandaloneCarModelFactory::Build(CarController& car, const Data::CarData& carData)
{
    const StaticData::CarModelData* model = _staticData->ForCarModel(carData.ModelId);
    if (!model) {
        Engine::Log::Error("Car Models", "no catalogue entry for " + std::string(ToString(carData.ModelId)));
        return nullptr;
    }
    // Noted only once the catalogue entry is found. The player's model can be listed twice, after
    // a reset and again here, which does not matter to the search for free models.
    _modelsInRace.push_back(carData.ModelId);
    return _builder->BuildRaceModel(car, *model, carData);
}

Engine::Object* StandaloneCarModelFactory::CreatePlayerCurrentCarModel(CarController& carController)
{
    if (const StaticData::CarModelData* model = _staticData->ForCarModel(PlayerCar.ModelId))
        CarModelBuilder::FillDefaults(PlayerCar, *model);
    return Build(carController, PlayerCar);
}

Engine::Object* StandaloneCarModelFactory::CreateRandomCarModel(CarController& carController)
{
    std::vector<Data::CarModelId> candidates;
    for (const StaticData::CarModelData* model : _staticData->AllCarModels()) {
        if (std::find(_modelsInRace.begin(), _modelsInRace.end(), model->CarModel) == _modelsInRace.end())
            candidates.push_back(model->CarModel);
    }
    // Sorting makes the pick for a given random sequence independent of the catalogue's order.
    std::sort(candidates.begin(), candidates.end());
    if (candidates.empty()) {
        Engine::Log::Warning("Car Models", "every model is in the race already; a rival repeats one");
        for (const StaticData::CarModelData* model : _staticData->AllCarModels())
            candidates.push_back(model->CarModel);
        if (candidates.empty())
            return nullptr;
    }
    // The upper bound of Range is exclusive: three candidates give an index from 0 to 2.
    Data::CarData car(candidates[static_cast<std::size_t>(_random->Range(0, static_cast<int>(candidates.size())))]);
    const StaticData::CarModelData* model = _staticData->ForCarModel(car.ModelId);
    car.BodyId = model->BodyKits.empty() ? 0 : _random->Range(0, static_cast<int>(model->BodyKits.size()));
    car.ColorId = _colors->GetRandomDefaultColor();
    car.SpoilerId = model->Spoilers.GetRandom(*_random);
    return Build(carController, car);
}

Engine::Object* StandaloneCarModelFactory::CreateCarModel(CarController& carController, const Data::RemoteCarData& look)
{
    return Build(carController, look.ToCarData());
}

} // namespace CodeBase::Cars::Core
