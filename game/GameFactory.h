/*
 * Declares the factory behind IGameFactory, which joins the services of one game with the
 * templates and car models built from them. It keeps references to the services and owns two kinds
 * of state: the lazily created model library with its builder, and the list of models in the
 * current race. Creating a race car both uses the builder and extends the list, so calls here are
 * not independent of each other.
 */
#pragma once

#include <memory>
#include <vector>

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/random/RandomFwd.h"
#include "game/IGameFactory.h"
#include "garage/GarageFwd.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"

namespace CodeBase::Infrastructure::Factory {

// Nearly all constructor arguments are kept as references, so those services and the generator
// must outlive the factory. The race mode service is accepted but not stored.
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
    ~GameFactory() override;

    // --- car models (the models are built on first use) -----------------------------
    Engine::Object* CreatePlayerCurrentCarModel(Cars::Core::CarController& carController) override;
    // Throws std::logic_error when no unlisted model is left, whereas the player's car and a car
    // with a given look return null if the catalogue lacks their model.
    Engine::Object* CreateRandomCarModel(Cars::Core::CarController& carController) override;
    Engine::Object* CreateCarModel(Cars::Core::CarController& carController, const Data::RemoteCarData& look) override;
    Data::RemoteCarData RandomCarData() override;
    // Returns null for a model without a catalogue entry. The car is built under `parent` and is
    // not counted among the models in the race.
    Engine::Object* CreateShopCarModel(Data::CarModelId modelId, Engine::Object* parent) override;

    // A colour of Non becomes the model's default colour, an Undefined
    // spoiler the model's default spoiler; the record is changed in place.
    static void UpdateModelDefaultValues(Data::CarData& carData, const StaticData::CarModelData& modelData);

    void ResetModelsInRace() override;
    // After a reset the player's model comes first, followed by the others in the order their cars
    // were created. The reference shows later changes too.
    const std::vector<Data::CarModelId>& ModelsInRace() const override { return _modelsInRace; }
    Data::CarModelId RandomModelIdExceptPlayerModel() override;

    // The create methods for the screens and the shop never return null: a template that is
    // missing or lacks its main component throws std::logic_error.
    UI::FailScreen* CreateFailScreen(Engine::Object* uiRoot) override;
    static constexpr const char* FailScreenPath = "UI/Screen/FailScreen";
    UI::EndGameUI* CreateEndGameScreen(Engine::Object* uiRoot) override;
    static constexpr const char* EndGameScreenPath = "UI/Screen/WinScreen";
    Garage::GiftScreen* CreateGiftScreen(Engine::Object* uiRoot) override;
    static constexpr const char* GiftScreenPath = "UI/Screen/GiftScreen";
    Garage::CarShop* CreateCarShop() override;
    static constexpr const char* CarShopPath = "Shop/CarShop";
    Garage::CarShopScreen* CreateCarShopScreen(Engine::Object* uiRoot, Garage::CarShop& carShop,
        Engine::IPreferenceStore& preferences, float screenDpi) override;
    static constexpr const char* CarShopScreenPath = "UI/Shop/CarShopScreen";
    std::shared_ptr<const Engine::Template> ShopRimsTemplate(Data::CarModelId modelId, Data::WheelRimId rimId) override;

private:
    // The shared last step of the public race car methods: lists the model if it is new, then
    // builds it.
    Engine::Object* CreateCarModel(
        Cars::Core::CarController& carController, const StaticData::CarModelData& modelData, const Data::CarData& carData);
    Cars::Core::CarModelBuilder& Builder();

    const CodeBase::Services::StaticData::IStaticDataService& _staticData;
    Race::IGameProgressService& _raceProgress;
    CodeBase::Services::PersistentProgress::IPersistentProgressService& _progress;
    AssetManagement::IAssetProvider& _assets;
    Cars::Core::ICarColorProvider& _carColors;
    Race::IRaceCarService& _raceCar;
    States::IGameStateMachine& _stateMachine;
    Platform::IAdService& _adService;
    Garage::IGiftProgressService& _giftProgress;
    CodeBase::Services::Sound::ISoundService& _soundService;
    CodeBase::Services::Localization::ILocalizationService& _localization;
    // Declared before _builder so that it is destroyed after it, since the builder works on this
    // library.
    std::unique_ptr<Cars::Core::CarModelLibrary> _library;
    std::unique_ptr<Cars::Core::CarModelBuilder> _builder;
    Engine::Random& _random;
    // Holds each model once and is empty until the first reset or race car.
    std::vector<Data::CarModelId> _modelsInRace;
};

} // namespace CodeBase::Infrastructure::Factory
