#include "game/GameFactory.h"

#include <algorithm>
#include <stdexcept>

#include "core/IStaticDataService.h"
#include "engine/random/Random.h"
#include "race/IRaceCarService.h"

namespace CodeBase::Infrastructure::Factory {

GameFactory::GameFactory(const CodeBase::Services::StaticData::IStaticDataService& staticData,
    Race::IGameProgressService&, CodeBase::Services::PersistentProgress::IPersistentProgressService&,
    AssetManagement::IAssetProvider&, States::IGameStateMachine&, Platform::IAdService&, Garage::IGiftProgressService&,
    CodeBase::Services::Sound::ISoundService&, Cars::Core::ICarColorProvider&, Race::IRaceModeService&,
    Race::IRaceCarService& raceCar, CodeBase::Services::Localization::ILocalizationService&, Engine::Random& random)
    : _staticData(staticData)
    , _raceCar(raceCar)
    , _random(random)
{
}

void GameFactory::ResetModelsInRace()
{
    _modelsInRace.clear();
    _modelsInRace.push_back(_raceCar.ModelId());
}

Data::CarModelId GameFactory::RandomModelIdExceptPlayerModel()
{
    std::vector<Data::CarModelId> candidates;
    for (int id = 0; id < _staticData.CarModelsCount(); ++id) {
        const auto model = static_cast<Data::CarModelId>(id);
        if (std::find(_modelsInRace.begin(), _modelsInRace.end(), model) == _modelsInRace.end())
            candidates.push_back(model);
    }
    if (candidates.empty())
        throw std::logic_error("GameFactory: every car model is in the race already");
    return candidates[static_cast<std::size_t>(_random.Range(0, static_cast<int>(candidates.size())))];
}

} // namespace CodeBase::Infrastructure::Factory
