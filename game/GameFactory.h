#pragma once

#include <vector>

#include "game/IGameFactory.h"

namespace Engine {
class Random;
}
namespace CodeBase::Cars::Core {
class ICarColorProvider;
}
namespace CodeBase::Garage {
class IGiftProgressService;
}
namespace CodeBase::Infrastructure::AssetManagement {
class IAssetProvider;
}
namespace CodeBase::Infrastructure::States {
class IGameStateMachine;
}
namespace CodeBase::Platform {
class IAdService;
}
namespace CodeBase::Race {
class IGameProgressService;
class IRaceCarService;
class IRaceModeService;
} // namespace CodeBase::Race
namespace CodeBase::Services::Localization {
class ILocalizationService;
}
namespace CodeBase::Services::PersistentProgress {
class IPersistentProgressService;
}
namespace CodeBase::Services::Sound {
class ISoundService;
}
namespace CodeBase::Services::StaticData {
class IStaticDataService;
}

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
