/*
 * Builds the game's services as local shared pointers, links them by reference or raw pointer,
 * then hands them to the container under their interfaces. This happens inside the constructor, so
 * the container is filled before Enter loads the initial scene and moves on to LoadProgressState.
 * The links carry no ownership: the locals end with RegisterServices, after which a service lives
 * on through the pointer given to the container, and the unregistered helpers through this state's
 * unique_ptr members. Construction order is therefore a rule, as a line can use only what was made
 * above it.
 */
#include "game/BootstrapState.h"

#include "cars/CarColorProvider.h"
#include "cars/ICarModelFactory.h"
#include "core/AllServices.h"
#include "core/AssetProvider.h"
#include "core/EngineLogService.h"
#include "core/GameStateMachine.h"
#include "core/LocalizationService.h"
#include "core/PersistentProgressService.h"
#include "core/SaveLoadService.h"
#include "core/SceneLoader.h"
#include "core/SettingsService.h"
#include "core/SoundFactory.h"
#include "core/SoundService.h"
#include "core/StaticDataService.h"
#include "game/FlowTrace.h"
#include "game/GameFactory.h"
#include "game/GameLoopState.h"
#include "game/GameMixer.h"
#include "game/GamePlatform.h"
#include "game/LoadProgressState.h"
#include "engine/device/IDevice.h"
#include "game/ManagersRaceScene.h"
#include "garage/ChallengeProcessor.h"
#include "garage/GiftProgressService.h"
#include "online/AccountService.h"
#include "online/NetworkService.h"
#include "online/OnlineGateService.h"
#include "platform/AdProviderFactory.h"
#include "platform/AdService.h"
#include "platform/AnalyticsService.h"
#include "platform/IAdProvider.h"
#include "platform/IConsentDialogs.h"
#include "ui/PrivacyDialogs.h"
#include "game/VendorScreens.h"
#include "platform/InAppReviewService.h"
#include "platform/OnlineAnalytics.h"
#include "platform/PrivacyService.h"
#include "platform/SocialPlatformService.h"
#include "platform/StoreReviewProvider.h"
#include "race/CampaignMode.h"
#include "race/GameProgressService.h"
#include "race/PlayerStatsService.h"
#include "race/RaceCarService.h"
#include "race/RaceModeService.h"
#include "race/RaceReplay.h"
#include "race/ScoreProcessor.h"
#include "track/GameLocationService.h"
#include "trials/TrialAnalytics.h"
#include "trials/TrialsService.h"
#include "ui/FxService.h"
#include "ui/NotificationService.h"
#include "ui/UIFactory.h"

namespace CodeBase::Infrastructure::States {

namespace {
namespace Logging = CodeBase::Services::Logging;
namespace SaveLoad = CodeBase::Services::SaveLoad;
namespace PersistentProgress = CodeBase::Services::PersistentProgress;
namespace Localization = CodeBase::Services::Localization;
namespace Settings = CodeBase::Services::Settings;
namespace Sound = CodeBase::Services::Sound;
namespace StaticDataServices = CodeBase::Services::StaticData;
using AssetManagement::AssetProvider;
using AssetManagement::IAssetProvider;
} // namespace

// `stateMachine` must not be null, because it is dereferenced at once. Taking it by value also
// keeps the machine alive until the constructor returns, which the registration of the machine
// relies on.
BootstrapState::BootstrapState(std::shared_ptr<GameStateMachine> stateMachine, ICoroutineRunner& runner,
    SceneLoader& sceneLoader, Services::AllServices& services, GamePlatform& platform)
    : _runner(runner)
    , _stateMachine(*stateMachine)
    , _stateMachineShared(stateMachine)
    , _sceneLoader(sceneLoader)
    , _services(services)
    , _platform(platform)
{
    // Called from the body, once the references above are bound, because the composition reads the
    // platform, the runner and the container through them.
    RegisterServices();
}

// Defined here because deleting through the unique_ptr members needs complete types, and the
// header includes only forward declarations for them. Members go in reverse order of declaration,
// so the campaign mode is destroyed before the race scene it was given.
BootstrapState::~BootstrapState() = default;

// The pointer is set during construction, so it can be dereferenced on any finished state. The
// reference is good only as long as this state lives.
Race::IRaceResultScene& BootstrapState::RaceScene() const
{
    return *_raceScene;
}

void BootstrapState::Enter()
{
    FlowTrace::Entered("BootstrapState");
    // The change of state waits for the loader's callback. The callback captures `this`, so the
    // state must still exist when the loader calls it.
    _sceneLoader.Load(ScenePath::Initial, [this] { _stateMachine.Enter<LoadProgressState>(); });
}

// Runs once, from the constructor, in two halves: construct, then register. Because registration
// comes last, an exception during construction leaves the container with none of these services.
void BootstrapState::RegisterServices()
{
    // `machine` is itself a reference, so the lambdas below that capture it by reference reach the
    // state machine itself and not a local of this function. They can be called after this
    // function has returned, as long as the machine lives.
    GameStateMachine& machine = _stateMachine;
    Engine::IPreferenceStore& preferences = _platform.Preferences();

    // The log, the content, the authored records and the texts come first:
    // everything after reads them, and the language must be chosen before
    // any service takes the texts.
    auto log = std::make_shared<Logging::EngineLogService>();
    auto assets = std::make_shared<AssetProvider>(_platform.Templates(), _platform.World());
    auto staticData = std::make_shared<StaticDataServices::StaticDataService>(*assets);
    staticData->Load();
    auto localization
        = std::make_shared<Localization::LocalizationService>(*staticData, _platform.Assets(), _platform.Device());
    localization->Initialize();

    // Privacy, the player's records, gifts, analytics, ads.
    // The vendors' own screens (ad player, consent form, review card,
    // leaderboards), over every screen for the whole run.
    VendorScreens::Build(*assets, _platform, *localization, staticData->SocialSettings().PrimaryLeaderboards);

    // When the platform scripts the consent, `_consentDialogs` stays null and the next statement
    // falls back to the platform's dialogs. Otherwise this state owns the on-screen dialogs, and
    // the privacy service gets only a reference to them.
    if (!_platform.ScriptsConsent())
        _consentDialogs = std::make_unique<UI::PrivacyDialogs>(*assets, staticData->Privacy(), *localization);
    Platform::IConsentDialogs& consentDialogs
        = _consentDialogs ? *_consentDialogs : static_cast<Platform::IConsentDialogs&>(_platform.ConsentDialogs());
    auto privacy = std::make_shared<Platform::PrivacyService>(
        *staticData, *localization, _platform.Consent(), preferences, consentDialogs, _platform.Device());
    auto saveLoad = std::make_shared<SaveLoad::SaveLoadService>(*log, preferences);
    auto progress = std::make_shared<PersistentProgress::PersistentProgressService>(*saveLoad, *staticData);
    auto gifts = std::make_shared<Garage::GiftProgressService>(*saveLoad, *progress);
    auto analytics = std::make_shared<Platform::AnalyticsService>(*progress, _platform.Analytics(), _platform.Ads());
    // The factory is a local that ends with this function; only the provider it creates is passed
    // on, to the ad service.
    Platform::AdProviderFactory adProviders(
        *log, staticData->Monetization().MediationSettings, _runner, _platform.Ads());
    auto ads = std::make_shared<Platform::AdService>(*progress, adProviders.CreateMediatedAdProvider());

    // The race's progress (bound back into the ad service at once, which
    // needed to exist first), the review prompt, the race car.
    auto gameProgress = std::make_shared<Race::GameProgressService>(
        machine, *progress, *ads, [&machine] { machine.Enter<GameLoopState>(); });
    // The two services need each other, so one link has to be made after construction. It is
    // passed as a reference, so the pair does not form an ownership cycle through shared pointers.
    ads->BindGameProgress(*gameProgress);
    // Kept in a member because the review service receives it by reference; a local would be
    // destroyed at the end of this function while the registered service lives on.
    _reviewProvider = std::make_unique<Platform::StoreReviewProvider>(_platform.Review());
    auto review = std::make_shared<Platform::InAppReviewService>(*progress, *_reviewProvider, preferences);
    review->Initialize();
    auto raceCar = std::make_shared<Race::RaceCarService>(*progress);

    // Sound, car colours, settings.
    Engine::AudioMixer& mixer = _platform.Mixer();
    // The authored sound data goes into the mixer before the sound factory and the sound service
    // are given its address.
    GameMixer::Apply(mixer, staticData->SoundData());
    // The factory receives a function and not a model id, so each call asks the race car service
    // for its current id instead of one fixed at start-up. The raw pointer in the capture adds no
    // owner, so the car service has to outlive the factory's use of it.
    auto soundFactory = std::make_shared<Sound::SoundFactory>(
        [raceCar = raceCar.get()] { return raceCar->ModelId(); }, *staticData, *assets, &mixer);
    auto sound = std::make_shared<Sound::SoundService>(*soundFactory, *staticData, _runner, preferences, &mixer);
    auto carColors = std::make_shared<Cars::Core::CarColorProvider>(staticData.get(), _platform.Random());
    carColors->Initialize();
    auto settings = std::make_shared<Settings::SettingsService>(*saveLoad);

    // Screens, scores, replay, toasts, challenges, locations, stats.
    auto uiFactory = std::make_shared<UI::UIFactory>(*staticData, _runner, *settings, *localization, *assets);
    auto scoreProcessor = std::make_shared<Race::ScoreProcessor>();
    auto replay = std::make_shared<Race::RaceReplay>(_runner, *gameProgress, *uiFactory, *progress, *scoreProcessor);
    replay->SetSystemMemory(_platform.Device().SystemMemorySizeMb());
    auto notifications = std::make_shared<UI::NotificationService>(*uiFactory, *localization);
    // The processor takes ownership of the challenge factory, which in turn is built on the
    // notification service; that is why the notifications are made just before.
    auto challenges = std::make_shared<Garage::ChallengeProcessor>(
        std::make_unique<Garage::ChallengeFactory>(*progress, *staticData, *notifications));
    auto locations = std::make_shared<Logic::Track::GameLocationService>(
        *progress, [&machine] { machine.Enter<GameLoopState>(); });
    // The stats are given the replay's state and not the replay service, so the replay must
    // already exist when this line runs.
    auto playerStats = std::make_shared<Race::PlayerStatsService>(*progress, *scoreProcessor, replay->State());

    // Leaderboards and the online services.
    auto social = std::make_shared<Platform::SocialPlatformService>(*progress, *staticData, _platform.GameServices());
    auto account = std::make_shared<Online::AccountService>(
        staticData->ServicesConfig(), *progress, staticData->OnlineConfig().UnlockAfterRaces, _platform.Cloud());
    auto gate = std::make_shared<Online::OnlineGateService>(
        _platform.Analytics().RemoteConfiguration(), Online::OnlineGateService::BuildVersion());
    auto onlineAnalytics = std::make_shared<Platform::OnlineAnalytics>(_platform.Analytics());
    // The account, the gate and the online analytics are made first because the network service
    // takes all three. The second field of the settings is left value-initialised by `{}`.
    auto network = std::make_shared<Online::NetworkService>(staticData->OnlineConfig(), *account, *gate,
        *onlineAnalytics, &_runner, Online::NetworkSettings{_platform.RoomsServer(), {}});

    // Race modes, trials, the coin burst, the game factory.
    _raceScene = std::make_unique<ManagersRaceScene>(*gameProgress, machine);
    // The campaign mode takes the race scene by reference, so the scene must be made first and
    // outlive it.
    _campaignMode = std::make_unique<Race::CampaignMode>(*progress, *playerStats, *gameProgress, *_raceScene);
    auto raceModes = std::make_shared<Race::RaceModeService>(*_campaignMode);
    _trialAnalytics = std::make_unique<Trials::TrialAnalytics>(_platform.Analytics());
    auto trials = std::make_shared<Trials::TrialsService>(*staticData, *progress, *localization, *_trialAnalytics);
    auto fx = std::make_shared<UI::FxService>(*staticData, *assets);
    // Comes last in the composition because it draws on services from almost every group above,
    // the race modes included.
    auto gameFactory = std::make_shared<Factory::GameFactory>(*staticData, *gameProgress, *progress, *assets, machine,
        *ads, *gifts, *sound, *carColors, *raceModes, *raceCar, *localization, _platform.Random());

    // Registration, after every service exists.
    auto reg = [this]<typename TService>(
                   std::shared_ptr<TService> service) { _services.RegisterSingle<TService>(std::move(service)); };
    // The explicit conversion decides the key: `reg` deduces TService from its argument, so this
    // call registers under UI::IFxService. Passing `fx` directly would deduce UI::FxService, and
    // the registration would be for the concrete class instead of the interface.
    reg(std::shared_ptr<UI::IFxService>(fx));
    reg(std::shared_ptr<Race::IScoreProcessor>(scoreProcessor));
    reg(std::shared_ptr<Garage::IChallengeProcessor>(challenges));
    reg(std::shared_ptr<UI::INotificationService>(notifications));
    reg(std::shared_ptr<UI::IUIFactory>(uiFactory));
    reg(std::shared_ptr<Cars::Core::ICarColorProvider>(carColors));
    reg(std::shared_ptr<Race::IRaceReplay>(replay));
    reg(std::shared_ptr<Sound::ISoundFactory>(soundFactory));
    reg(std::shared_ptr<Sound::ISoundService>(sound));
    reg(std::shared_ptr<Logging::ILogService>(log));
    reg(std::shared_ptr<Platform::IInAppReviewService>(review));
    reg(std::shared_ptr<Garage::IGiftProgressService>(gifts));
    reg(std::shared_ptr<Platform::IAdService>(ads));
    reg(std::shared_ptr<Platform::IPrivacyService>(privacy));
    reg(std::shared_ptr<Platform::IAnalyticsService>(analytics));
    reg(std::shared_ptr<IAssetProvider>(assets));
    reg(std::shared_ptr<StaticDataServices::IStaticDataService>(staticData));
    reg(std::shared_ptr<PersistentProgress::IPersistentProgressService>(progress));
    reg(std::shared_ptr<Race::IGameProgressService>(gameProgress));
    reg(std::shared_ptr<SaveLoad::ISaveLoadService>(saveLoad));
    // This registration and the next share one GameFactory object and one reference count, so both
    // interfaces lead to the same factory.
    reg(std::shared_ptr<Factory::IGameFactory>(gameFactory));
    // Cars find their model factory under the cars' own interface.
    reg(std::shared_ptr<Cars::Core::ICarModelFactory>(gameFactory));
    // lock() gives a live pointer here because the constructor's own parameter still holds the
    // machine. If this ran after the last owner had gone, it would register a null pointer.
    reg(std::shared_ptr<IGameStateMachine>(_stateMachineShared.lock()));
    reg(std::shared_ptr<Logic::Track::IGameLocationService>(locations));
    reg(std::shared_ptr<Localization::ILocalizationService>(localization));
    reg(std::shared_ptr<Race::IPlayerStatsService>(playerStats));
    reg(std::shared_ptr<Platform::ISocialPlatformService>(social));
    reg(std::shared_ptr<Trials::ITrialsService>(trials));
    reg(std::shared_ptr<Settings::ISettingsService>(settings));
    reg(std::shared_ptr<Online::INetworkService>(network));
    reg(std::shared_ptr<Online::IAccountService>(account));
    reg(std::shared_ptr<Online::IOnlineGateService>(gate));
    reg(std::shared_ptr<Platform::IOnlineAnalytics>(onlineAnalytics));
    // The service works on the campaign mode owned by this state, which is not registered itself,
    // so this state must live for as long as the race modes are used.
    reg(std::shared_ptr<Race::IRaceModeService>(raceModes));
    reg(std::shared_ptr<Race::IRaceCarService>(raceCar));
}

} // namespace CodeBase::Infrastructure::States
