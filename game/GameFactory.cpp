/*
 * Builds the cars, screens and garage objects that need services from the container. Race cars
 * take a catalogue entry and a look, pass through one private CreateCarModel that records the
 * model as used, and end in the shared model builder; garage cars go to that builder directly and
 * leave the race list alone. Screens follow one pattern: instantiate the template, find its
 * component, bind the labels, then hand over services and callbacks that switch the game state.
 * ResetModelsInRace has to run before a race's rivals are picked, because the random choice
 * excludes whatever the list holds.
 */
#include "game/GameFactory.h"

#include <algorithm>
#include <stdexcept>

#include "cars/CarController.h"
#include "cars/CarModelBuilder.h"
#include "cars/CarModelLibrary.h"
#include "cars/ICarColorProvider.h"
#include "core/CarData.h"
#include "core/CarModelData.h"
#include "core/IAssetProvider.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "race/IRaceCarService.h"
#include "core/IGameStateMachine.h"
#include "engine/scene/Object.h"
#include "game/GameLoopState.h"
#include "game/GiftProgressState.h"
#include "core/ISoundService.h"
#include "garage/CarPodium.h"
#include "garage/CarPurchaseFx.h"
#include "garage/CarShop.h"
#include "garage/CarShopScreen.h"
#include "garage/GiftScreen.h"
#include "ui/EndGameUI.h"
#include "ui/FailScreen.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Infrastructure::Factory {

namespace {
constexpr const char* LogTag = "Game Factory";
}

GameFactory::GameFactory(const CodeBase::Services::StaticData::IStaticDataService& staticData,
    Race::IGameProgressService& gameProgress,
    CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
    AssetManagement::IAssetProvider& assets, States::IGameStateMachine& stateMachine, Platform::IAdService& adService,
    Garage::IGiftProgressService& giftProgress, CodeBase::Services::Sound::ISoundService& soundService,
    Cars::Core::ICarColorProvider& carColors,
    Race::IRaceModeService&, Race::IRaceCarService& raceCar,
    CodeBase::Services::Localization::ILocalizationService& localization, Engine::Random& random)
    : _staticData(staticData)
    , _raceProgress(gameProgress)
    , _progress(progressService)
    , _assets(assets)
    , _carColors(carColors)
    , _raceCar(raceCar)
    , _stateMachine(stateMachine)
    , _adService(adService)
    , _giftProgress(giftProgress)
    , _soundService(soundService)
    , _localization(localization)
    , _random(random)
{
}

// Defined here, where the model library and builder are complete types, as deleting through their
// unique_ptr members requires.
GameFactory::~GameFactory() = default;

Cars::Core::CarModelBuilder& GameFactory::Builder()
{
    // The model templates are built from the parametric bodies once, when
    // the first car needs one (start-up screens that never show a car pay nothing).
    if (!_builder) {
        // The library comes first because the builder is constructed over it. Testing _builder
        // alone is enough, since the two are created together.
        _library = std::make_unique<Cars::Core::CarModelLibrary>(_assets.Database(), _staticData.AllCarModels());
        _builder = std::make_unique<Cars::Core::CarModelBuilder>(*_library, _carColors);
    }
    return *_builder;
}

void GameFactory::UpdateModelDefaultValues(Data::CarData& carData, const StaticData::CarModelData& modelData)
{
    Cars::Core::CarModelBuilder::FillDefaults(carData, modelData);
}

void GameFactory::ResetModelsInRace()
{
    // The player's model is read at this moment. If the race car changes later, the list keeps the
    // old model until the next reset.
    _modelsInRace.clear();
    _modelsInRace.push_back(_raceCar.ModelId());
}

// Draws evenly from the models not yet listed and does not list the result; CreateCarModel does
// that when the car is built. Ids are taken to run without gaps from 0 to the model count. With
// five models and model 2 listed, the candidates are 0, 1, 3 and 4, and a drawn index of 2 gives
// model 3.
Data::CarModelId GameFactory::RandomModelIdExceptPlayerModel()
{
    std::vector<Data::CarModelId> candidates;
    for (int id = 0; id < _staticData.CarModelsCount(); ++id) {
        const auto model = static_cast<Data::CarModelId>(id);
        if (std::find(_modelsInRace.begin(), _modelsInRace.end(), model) == _modelsInRace.end())
            candidates.push_back(model);
    }
    // Each rival built from a random choice uses up one model. With five models the player and
    // four such rivals fit, and choosing a fifth rival throws.
    if (candidates.empty())
        throw std::logic_error("GameFactory: every car model is in the race already");
    // The indexing relies on Range leaving out its upper bound: four candidates may give only 0 to
    // 3.
    return candidates[static_cast<std::size_t>(_random.Range(0, static_cast<int>(candidates.size())))];
}

Engine::Object* GameFactory::CreateCarModel(
    Cars::Core::CarController& carController, const StaticData::CarModelData& modelData, const Data::CarData& carData)
{
    // The list only keeps rivals' models from repeating; the player's model
    // is in it from the reset on, so a model is listed once.
    if (std::find(_modelsInRace.begin(), _modelsInRace.end(), modelData.CarModel) == _modelsInRace.end())
        _modelsInRace.push_back(modelData.CarModel);
    return Builder().BuildRaceModel(carController, modelData, carData);
}

Engine::Object* GameFactory::CreatePlayerCurrentCarModel(Cars::Core::CarController& carController)
{
    // A reference to the race car service's own record, so the defaults filled in below are
    // written there and not to a copy.
    Data::CarData& carData = _raceCar.Data();
    const StaticData::CarModelData* modelData = _staticData.ForCarModel(carData.ModelId);
    if (!modelData) {
        Engine::Log::Error(LogTag, "the race car's model has no catalogue entry; the car has no model");
        return nullptr;
    }
    UpdateModelDefaultValues(carData, *modelData);
    return CreateCarModel(carController, *modelData, carData);
}

// Only describes a car and builds nothing, so the model stays unlisted. Two calls without a
// CreateCarModel in between may return the same model.
Data::RemoteCarData GameFactory::RandomCarData()
{
    const Data::CarModelId modelId = RandomModelIdExceptPlayerModel();
    const StaticData::CarModelData* modelData = _staticData.ForCarModel(modelId);
    if (!modelData)
        throw std::logic_error("GameFactory: a model id below the model count has no catalogue entry");
    Data::CarData carData(modelId);
    const int kits = static_cast<int>(modelData->BodyKits.size());
    // The guard keeps Range from being asked for an empty span. A model without kits gets body 0
    // and takes no number from the generator, so the later draws of a seeded run depend on the
    // catalogue as well as on the seed.
    carData.BodyId = kits > 0 ? _random.Range(0, kits) : 0;
    carData.ColorId = _carColors.GetRandomDefaultColor();
    carData.SpoilerId = modelData->Spoilers.GetRandom(_random);
    // The arguments are positional and do not follow the order of the lines above: colour is
    // second, spoiler fourth and body kit fifth.
    return Data::RemoteCarData(modelId, carData.ColorId, 0, carData.SpoilerId, carData.BodyId, 0);
}

Engine::Object* GameFactory::CreateRandomCarModel(Cars::Core::CarController& carController)
{
    const Data::RemoteCarData look = RandomCarData();
    // Just the parts that were drawn are copied over; the remaining fields keep what the CarData
    // constructor gives them.
    Data::CarData carData(look.ModelId());
    carData.BodyId = look.BodyId();
    carData.ColorId = look.ColorId();
    carData.SpoilerId = look.SpoilerId();
    // The lookup is dereferenced without a check because RandomCarData already threw if this model
    // had no catalogue entry.
    return CreateCarModel(carController, *_staticData.ForCarModel(look.ModelId()), carData);
}

// For a car whose look is already decided. Unlike the player's car, it gets no defaults filled in
// here: the look is converted and built as it stands. The model is still listed, so later random
// rivals avoid it.
Engine::Object* GameFactory::CreateCarModel(Cars::Core::CarController& carController, const Data::RemoteCarData& look)
{
    const StaticData::CarModelData* modelData = _staticData.ForCarModel(look.ModelId());
    if (!modelData) {
        Engine::Log::Error(LogTag, "a car look names a model with no catalogue entry; the car has no model");
        return nullptr;
    }
    return CreateCarModel(carController, *modelData, look.ToCarData());
}

Engine::Object* GameFactory::CreateShopCarModel(Data::CarModelId modelId, Engine::Object* parent)
{
    const StaticData::CarModelData* modelData = _staticData.ForCarModel(modelId);
    if (!modelData) {
        Engine::Log::Error(LogTag, "the garage asked for a model with no catalogue entry");
        return nullptr;
    }
    Data::CarData* owned = _progress.Progress().GetCarData(modelId);
    Data::CarData fresh(modelId);
    // For a car the player owns, this is the record in the progress, and filling the defaults
    // changes it in place. For any other car it is a local record that is gone when the method
    // returns, so looking at a car in the garage adds nothing to the progress.
    Data::CarData& carData = owned ? *owned : fresh;
    UpdateModelDefaultValues(carData, *modelData);
    return Builder().BuildDisplayModel(parent, *modelData, carData);
}

UI::FailScreen* GameFactory::CreateFailScreen(Engine::Object* uiRoot)
{
    // A failed instantiation and a template without the component take the same path: both leave
    // screen null and throw.
    Engine::Object* object = _assets.Instantiate(FailScreenPath, uiRoot);
    auto* screen = object ? object->GetComponent<UI::FailScreen>() : nullptr;
    if (!screen)
        throw std::logic_error(std::string("GameFactory: the template ") + FailScreenPath + " has no FailScreen");
    // The scene's labels were bound before this screen existed.
    UI::LocalizedLabels::Bind(*object, _localization);
    // The callback captures the machine and not the factory, so pressing on from the screen
    // depends only on the machine still being alive.
    States::IGameStateMachine* machine = &_stateMachine;
    return &screen->Construct(
        _localization, _raceProgress, _adService, [machine] { machine->Enter<States::GameLoopState>(); });
}

UI::EndGameUI* GameFactory::CreateEndGameScreen(Engine::Object* uiRoot)
{
    Engine::Object* object = _assets.Instantiate(EndGameScreenPath, uiRoot);
    auto* screen = object ? object->GetComponent<UI::EndGameUI>() : nullptr;
    if (!screen)
        throw std::logic_error(std::string("GameFactory: the template ") + EndGameScreenPath + " has no EndGameUI");
    UI::LocalizedLabels::Bind(*object, _localization);
    States::IGameStateMachine* machine = &_stateMachine;
    AssetManagement::IAssetProvider* assets = &_assets;
    // The screen gets two ways out, first to the gift progress and then straight to the game loop.
    // The last callback lets it instantiate further templates under a parent without knowing the
    // asset provider.
    return &screen->Construct(
        _localization, _raceProgress, _adService, [machine] { machine->Enter<States::GiftProgressState>(); },
        [machine] { machine->Enter<States::GameLoopState>(); },
        [assets](std::string_view path, Engine::Object& parent) { return assets->Instantiate(path, &parent); });
}

Garage::GiftScreen* GameFactory::CreateGiftScreen(Engine::Object* uiRoot)
{
    Engine::Object* object = _assets.Instantiate(GiftScreenPath, uiRoot);
    auto* screen = object ? object->GetComponent<Garage::GiftScreen>() : nullptr;
    if (!screen)
        throw std::logic_error(std::string("GameFactory: the template ") + GiftScreenPath + " has no GiftScreen");
    UI::LocalizedLabels::Bind(*object, _localization);
    States::IGameStateMachine* machine = &_stateMachine;
    auto toGameLoop = [machine] { machine->Enter<States::GameLoopState>(); };
    // The same callback is passed twice because both ways out of this screen lead to the game
    // loop.
    screen->Construct(_giftProgress, _adService, _staticData, _localization, _assets, toGameLoop, toGameLoop);
    return screen;
}

Garage::CarShop* GameFactory::CreateCarShop()
{
    Engine::Object* object = _assets.Instantiate(CarShopPath);
    auto* shop = object ? object->GetComponent<Garage::CarShop>() : nullptr;
    if (!shop)
        throw std::logic_error(std::string("GameFactory: the template ") + CarShopPath + " has no CarShop");
    // The podium and the purchase effects are optional: a template without them still gives a
    // working shop, whereas a missing CarShop throws.
    if (auto* podium = object->GetComponentInChildren<Garage::CarPodium>(true))
        podium->Construct(*this);
    if (auto* fx = object->GetComponentInChildren<Garage::CarPurchaseFx>(true))
        fx->Construct(&_soundService.SoundFx());
    shop->Construct(_progress, _staticData);
    shop->SetModelFactory(this);
    // The shop is handed back hidden, so the caller has to show it when the garage opens.
    shop->HideScene();
    return shop;
}

Garage::CarShopScreen* GameFactory::CreateCarShopScreen(
    Engine::Object* uiRoot, Garage::CarShop& carShop, Engine::IPreferenceStore& preferences, float screenDpi)
{
    Engine::Object* object = _assets.Instantiate(CarShopScreenPath, uiRoot);
    auto* screen = object ? object->GetComponent<Garage::CarShopScreen>() : nullptr;
    if (!screen)
        throw std::logic_error(std::string("GameFactory: the template ") + CarShopScreenPath + " has no CarShopScreen");
    if (auto* header = object->GetComponentInChildren<Garage::ShopHeader>(true))
        header->Construct(_localization);
    // The screen comes after the scene's labels were bound.
    UI::LocalizedLabels::Bind(*object, _localization);
    // Preferences and screen density come from the caller because the factory holds neither; the
    // other services are its own members.
    screen->Construct(carShop,
        {.progressService = _progress,
            .staticData = _staticData,
            .adService = _adService,
            .carColors = _carColors,
            .localization = _localization,
            .assets = _assets,
            .preferences = preferences,
            .giftProgress = _giftProgress,
            .screenDpi = screenDpi});
    return screen;
}

std::shared_ptr<const Engine::Template> GameFactory::ShopRimsTemplate(Data::CarModelId modelId, Data::WheelRimId rimId)
{
    // Called for its side effect: it creates _library, which is still null if no car has been
    // built before the first request for rims.
    Builder();
    return _library->RimsTemplate(modelId, rimId);
}

} // namespace CodeBase::Infrastructure::Factory
