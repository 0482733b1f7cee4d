#pragma once

#include <vector>

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/random/RandomFwd.h"
#include "game/IGameFactory.h"
#include "garage/GarageFwd.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"

namespace CodeBase::Infrastructure::Factory {

class GameFactory final : public IGameFactory {
public:
    // `random` is the game's generator.
    GameFactory(const CodeBase::Services::StaticData::IStaticDataService& staticData,
        Race::IGameProgressService& gameProgress,
        CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
        AssetManagement::IAssetProvider& assets, States::IGameStateMachine& stateMachine,
        Platform::IAdService& adService, Garage::IGiftProgressService& giftProgress,
        CodeBase::Services::Sound::ISoundService& soundService, Cars::Core::ICarColorProvider& carColors,
        Race::IRaceModeService& raceModes, Race::IRaceCarService& raceCar,
        CodeBase::Services::Localization::ILocalizationService& localization, Engine::Random& random);

    void ResetModelsInRace() override;
    const std::vector<Data::CarModelId>& ModelsInRace() const override { return _modelsInRace; }
    Data::CarModelId RandomModelIdExceptPlayerModel() override;

private:
    const CodeBase::Services::StaticData::IStaticDataService& _staticData;
    Race::IRaceCarService& _raceCar;
    Engine::Random& _random;
    std::vector<Data::CarModelId> _modelsInRace;
};

} // namespace CodeBase::Infrastructure::Factory
