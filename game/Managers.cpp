/*
 * Joins the managers on the gameplay scene's root with the game's services and then starts the
 * game loop. Awake collects the managers and calls Wire, which builds the track and score objects,
 * hands each manager its services, adds the screens and subscribes to the race world's events.
 * Wire sets its flag only at its very end, and Start enters the game loop on that flag alone, so a
 * scene that lacks a part never starts a race. The objects built here are owned by this component
 * and lent to the others as plain pointers.
 */
#include "game/Managers.h"

#include "cars/CarController.h"
#include "cars/CarSoundRig.h"
#include "engine/audio/AudioMixer.h"
#include "core/AllServices.h"
#include "core/GameStateMachine.h"
#include "core/IAssetProvider.h"
#include "core/IGameStateMachine.h"
#include "core/IAssetProvider.h"
#include "core/ILocalizationService.h"
#include "core/IPersistentProgressService.h"
#include "core/ISettingsService.h"
#include "core/ISoundFactory.h"
#include "core/ISoundService.h"
#include "core/IAssetProvider.h"
#include "core/CarModelData.h"
#include "core/IStaticDataService.h"
#include "core/WorldServices.h"
#include "engine/base/Log.h"
#include "engine/device/IDevice.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "game/FinishCelebrationWiring.h"
#include "game/GameBootstrapper.h"
#include "game/GameLoopState.h"
#include "game/OnlineMatchState.h"
#include "game/GameOverState.h"
#include "game/LoadGameplayState.h"
#include "game/GamePlatform.h"
#include "game/PlayerCarFeedback.h"
#include "game/ReplaySceneWiring.h"
#include "game/IGameFactory.h"
#include "online/IAccountService.h"
#include "online/INetworkService.h"
#include "online/IOnlineGateService.h"
#include "online/OnlineLobbyState.h"
#include "ui/OnlineRaceButton.h"
#include "platform/IAdService.h"
#include "platform/IAnalyticsService.h"
#include "platform/IPrivacyService.h"
#include "platform/ISocialPlatformService.h"
#include "core/IGameProgressService.h"
#include "race/IPlayerStatsService.h"
#include "race/IRaceCarService.h"
#include "race/IRaceModeService.h"
#include "race/IRaceReplay.h"
#include "race/MusicPresenter.h"
#include "race/RaceReplay.h"
#include "race/ScoreProcessor.h"
#include "track/EnvironmentLibrary.h"
#include "trials/SkyEnvironmentTemplate.h"
#include "track/IGameLocationService.h"
#include "track/TrackFactory.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatures.h"
#include "track/TrackLayers.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartLibrary.h"
#include "track/TrackStaticBatching.h"
#include "trials/ITrialsService.h"
#include "core/IAssetProvider.h"
#include "trials/TrialBriefingScreen.h"
#include "trials/TrialResultScreen.h"
#include "trials/TrialStageState.h"
#include "trials/TrialTaskHud.h"
#include "trials/TrialTaskPanel.h"
#include "trials/TrialsButton.h"
#include "trials/TrialsScreen.h"
#include "ui/IFxService.h"
#include "ui/IUIFactory.h"
#include "game/GarageWiring.h"
#include "ui/EndGameUI.h"
#include "ui/FailScreen.h"
#include "ui/HomeScreenState.h"
#include "ui/InGameUI.h"
#include "ui/LocalizedLabels.h"
#include "ui/ScoresFeed.h"
#include "ui/UIFactory.h"

namespace {
// Set at the end of Wire, so Root() gives no half-wired root. Being a handle, it is asked for the
// live object at each use.
Engine::Handle<Managers> wiredRoot;

// A component the root does not carry is no error here: the handle then gives null, and Wire
// decides which managers it cannot do without.
template <typename T> Engine::Handle<T> Sibling(Engine::Object& root)
{
    return Engine::MakeHandle(root.GetComponent<T>());
}
// What the race world tells the scene above the race: the HUD's screen
// state, the touch input and the text pop-ups, found at the moment of use.
WorldManager::SceneHooks RaceSceneHooks()
{
    // The hooks capture nothing and look their manager up on each call, so they keep no pointer of
    // their own, and a hook whose manager is absent does nothing.
    WorldManager::SceneHooks hooks;
    hooks.enterRaceHud = [] {
        if (PlayerInputManager* input = Managers::Input())
            input->Activate();
    };
    hooks.stopFinishInput = [] {
        if (PlayerInputManager* input = Managers::Input())
            input->Deactivate();
    };
    hooks.showVictory = [](const std::string& text) {
        if (MessageManager* messages = Managers::Messages())
            messages->ShowUIMessage(text, Engine::Color::White(), CodeBase::UI::UiMessagePlacement::Top, 1.5f, 1.4f, 0.35f);
    };
    // The cameras: the chase camera at the start, the flight round the car
    // and the result camera at the finish (the fall camera comes with the
    // player car's feedback).
    hooks.toRaceCamera = [](float blendSeconds) {
        if (CameraManager* camera = Managers::Cam())
            camera->ToRaceVcam(blendSeconds);
    };
    hooks.toFinishCamera = [](const Engine::Vector3& finishPoint, const Engine::Vector3& carTarget) {
        if (CameraManager* camera = Managers::Cam())
            camera->ToFinishVCAM(finishPoint, carTarget);
    };
    return hooks;
}

} // namespace

Managers::Managers() = default;

Managers* Managers::Root()
{
    return wiredRoot.Get();
}

Managers::~Managers() = default;

// Fills the handles that Wire reads, so it has to run first. It looks only at components on the
// root object itself.
void Managers::Publish(Engine::Object& root)
{
    _hapticWrapper = Sibling<CodeBase::Services::Haptics::HapticWrapper>(root);
    _messages = Sibling<MessageManager>(root);
    _uiManager = Sibling<UIManager>(root);
    _scoreManager = Sibling<ScoreManager>(root);
    _inputManager = Sibling<PlayerInputManager>(root);
    _cameraManager = Sibling<CameraManager>(root);
    _worldManager = Sibling<WorldManager>(root);
    _prefabsManager = Sibling<PrefabsManager>(root);
    _colorManager = Sibling<ColorManager>(root);
}

// Wire dereferences the platform and the service registry without asking again, so both must be
// found here first, along with the bootstrapper.
bool Managers::IsReady() const
{
    return GetWorld().FindObjectOfType<CodeBase::Infrastructure::GameBootstrapper>(true) != nullptr
        && CodeBase::Infrastructure::GamePlatform::Find(GetWorld()) != nullptr
        && CodeBase::Infrastructure::Services::WorldServices::Of(GetWorld()) != nullptr;
}

void Managers::Awake()
{
    // Giving up here skips Wire, so the flag that Start looks at is not set and the game loop is
    // not entered from this scene.
    if (!IsReady())
        return;
    Publish(*GetObject());
    Wire();
}

void Managers::Wire()
{
    namespace CS = CodeBase::Services;
    using namespace CodeBase;
    auto& platform = *Infrastructure::GamePlatform::Find(GetWorld());
    Infrastructure::Services::AllServices& s = *Infrastructure::Services::WorldServices::Of(GetWorld());

    _stateMachine = s.Single<Infrastructure::States::IGameStateMachine>();
    // Each service is dereferenced as it is taken, so all of them must be registered before the
    // scene root wakes.
    auto& gameFactory = *s.Single<Infrastructure::Factory::IGameFactory>();
    auto& gameProgress = *s.Single<Race::IGameProgressService>();
    auto& privacy = *s.Single<Platform::IPrivacyService>();
    auto& progress = *s.Single<CS::PersistentProgress::IPersistentProgressService>();
    auto& analytics = *s.Single<Platform::IAnalyticsService>();
    auto& ads = *s.Single<Platform::IAdService>();
    auto& sound = *s.Single<CS::Sound::ISoundService>();
    auto& soundFactory = *s.Single<CS::Sound::ISoundFactory>();
    auto& uiFactory = *s.Single<UI::IUIFactory>();
    auto& scoreProcessor = *s.Single<Race::IScoreProcessor>();
    auto& staticData = *s.Single<CS::StaticData::IStaticDataService>();
    auto& replay = *s.Single<Race::IRaceReplay>();
    auto& localization = *s.Single<CS::Localization::ILocalizationService>();
    auto& locations = *s.Single<Logic::Track::IGameLocationService>();
    auto& playerStats = *s.Single<Race::IPlayerStatsService>();
    auto& social = *s.Single<Platform::ISocialPlatformService>();
    auto& settings = *s.Single<CS::Settings::ISettingsService>();
    auto& fx = *s.Single<UI::IFxService>();
    auto& gate = *s.Single<Online::IOnlineGateService>();
    auto& account = *s.Single<Online::IAccountService>();
    auto& raceModes = *s.Single<Race::IRaceModeService>();
    auto& trials = *s.Single<Trials::ITrialsService>();
    auto& raceCar = *s.Single<Race::IRaceCarService>();

    // Many callbacks below keep ui and world as plain pointers. That counts on the managers living
    // for the rest of the run, which the DontDestroyOnLoad call at the end provides.
    WorldManager* world = _worldManager.Get();
    UIManager* ui = _uiManager.Get();
    CameraManager* camera = _cameraManager.Get();
    ScoreManager* score = _scoreManager.Get();
    MessageManager* messages = _messages.Get();
    auto* haptic = _hapticWrapper.Get();
    std::string missing;
    // Collects every absent manager before anything is reported, so one message names them all:
    // without the second and third the text is "UIManager, CameraManager".
    const auto require = [&missing](const void* manager, const char* name) {
        if (!manager)
            missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    require(world, "WorldManager");
    require(ui, "UIManager");
    require(camera, "CameraManager");
    require(score, "ScoreManager");
    require(messages, "MessageManager");
    require(haptic, "HapticWrapper");
    // The colour and prefab managers are not asked for here; the colours are checked where they
    // are used.
    require(_inputManager.Get(), "PlayerInputManager");
    if (!missing.empty()) {
        // Content that cannot run: said once, and start-up stops instead of
        // waiting for a game loop that never comes.
        const std::string reason = "the gameplay scene root lacks its " + missing;
        // Fail belongs to the concrete loading state, so both the machine and its active state are
        // cast down to reach it. If either is of another type, for instance when another state is
        // active, the reason goes to the log alone.
        auto* machine = dynamic_cast<Infrastructure::States::GameStateMachine*>(_stateMachine);
        if (auto* loading
            = machine ? dynamic_cast<Infrastructure::States::LoadGameplayState*>(machine->ActiveState()) : nullptr)
            loading->Fail(reason);
        else
            Engine::Log::Error("Flow", "Start-up cannot go on: " + reason);
        // Nothing has been constructed or subscribed yet, and the flag stays unset, so there is
        // nothing to undo.
        return;
    }

    // The scene-level objects that need services: the track factory and the
    // score feed.
    Logic::Track::TrackLayers::Register(Engine::PhysicsWorld::Get(GetWorld()).GetLayers());
    Engine::PhysicsWorld::Get(GetWorld()).GetLayers().Add(Cars::Core::CarController::OpponentCarLayer);
    _trackFeatureServices = std::make_unique<Logic::Track::TrackFeatureServices>(
        Logic::Track::TrackFeatureServices::WithTemplates(platform.Templates()));
    // These fields are filled in before RegisterAll is handed the object, so the features meet a
    // complete set of services.
    _trackFeatureServices->ScoreKeeper = score;
    _trackFeatureServices->RaceProgress = &gameProgress.RaceProgress();
    _trackFeatureServices->Haptic = Engine::MakeHandle(haptic);
    _trackFeatureServices->Random = &platform.Random();
    _trackFeatureServices->Messages = _messages.Get();
    if (ColorManager* colors = _colorManager.Get())
        _trackFeatureServices->PerfectColor = colors->YELLOW;
    _trackFeatures = std::make_unique<Logic::Track::TrackPartFeatures>();
    Logic::Track::TrackFeatures::RegisterAll(*_trackFeatures, *_trackFeatureServices);
    // From here each object borrows the one before it: the library points to the features, the
    // factory's loader to the library, and the factory to the feature services. Replacing one of
    // them alone would leave the others holding the old one.
    _trackParts = std::make_unique<Logic::Track::TrackPartLibrary>(
        platform.Assets(), _trackFeatures.get(), &platform.Templates());
    _trackFactory = std::make_unique<Logic::Track::TrackFactory>(
        Logic::Track::TrackFactory::LocationsOf(staticData),
        [parts = _trackParts.get()](
            const std::string& path) -> std::shared_ptr<const Engine::Template> { return parts->Load(path); },
        progress, GetWorld(), world->Root(), platform.Random());
    _trackFactory->SetScoreKeeper(score);
    _trackFactory->SetFeatureServices(_trackFeatureServices.get());
    _trackFactory->SetMeshMerging(this, &Logic::Track::TrackStaticBatching::Merge);
    _environments = std::make_unique<Logic::Track::EnvironmentLibrary>(
        platform.Assets(), platform.Random(), platform.Device().SystemMemorySizeMb());
    // The sky kind is added before the factory gets its loader below, so no environment can be
    // asked for through the factory while that kind is still unknown.
    _environments->AddKind(
        std::string(Logic::Trials::SkyEnvironmentTemplate::Kind), &Logic::Trials::SkyEnvironmentTemplate::Parse);
    _trackFactory->SetEnvironments(
        [environments = _environments.get()](const std::string& path) { return environments->Load(path); });
    _scoresFeed = std::make_unique<UI::ScoresFeed>(uiFactory, scoreProcessor, localization);

    // Every scene manager gets its services.
    haptic->Construct(platform.Preferences(), platform.Haptics());
    // The order matters: Construct hands over the preference store, then the saved state is loaded
    // and applied, and only then does Setup run.
    haptic->SetIsActive(haptic->LoadState());
    haptic->Setup();
    messages->Construct(localization);
    camera->Construct(settings, &platform.Device());
    score->Construct(progress);
    // Binding is offered by the concrete processor and not by its interface, so another
    // implementation simply goes without the score keeper.
    if (auto* processor = dynamic_cast<Race::ScoreProcessor*>(&scoreProcessor))
        processor->BindScoreKeeper(*score);
    if (PlayerCarBinder* binder = _playerCarBinder.Get())
        binder->Construct(soundFactory, sound.SoundFx(), scoreProcessor);
    // Needs the track factory built above. The world gets a plain pointer to it, while this
    // component stays the owner.
    world->Construct(progress, gameProgress, *_stateMachine, analytics, scoreProcessor, _trackFactory.get(),
        playerStats, raceModes, localization);
    world->SetRandom(platform.Random());
    world->SetScoreManager(score);
    world->SetPlayerCarBinder(_playerCarBinder.Get());
    world->SetScene(RaceSceneHooks());
    // The race's cars: the player's feedback over these managers, the coin
    // pop-ups and pulses, the car sounds through the effects group.
    Race::RaceCarFeatures carFeatures;
    carFeatures.PlayerPresenter = &Infrastructure::PlayerCarFeedback::Presenter;
    carFeatures.Haptic = haptic;
    carFeatures.CoinMessages = messages;
    carFeatures.SoundClips = Cars::Core::CarSoundClips::Load(platform.Assets());
    carFeatures.SoundGroup = platform.Mixer().FindGroup("Effects");
    world->SetCarFeatures(std::move(carFeatures));
    // The state machine pointer is copied into the callback, so the callback does not reach back
    // through this component. The local copies named machine further down serve the same end.
    world->SetGameOverEntry(
        [machine = _stateMachine](bool won) { machine->Enter<Infrastructure::States::GameOverState>(won); });
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new service has to go in at its declared place. The scores feed is dereferenced here and
    // must already exist.
    ui->Construct({.gameFactory = gameFactory,
        .gameProgress = gameProgress,
        .privacy = privacy,
        .progressService = progress,
        .stateMachine = *_stateMachine,
        .adService = ads,
        .soundService = sound,
        .uiFactory = uiFactory,
        .scoresFeed = *_scoresFeed,
        .gameLocation = locations,
        .social = social,
        .fxService = fx,
        .staticData = staticData,
        .onlineGate = gate,
        .account = account,
        .trials = trials,
        .raceCar = raceCar,
        .localization = localization,
        .preferences = &platform.Preferences(),
        .assets = s.Single<Infrastructure::AssetManagement::IAssetProvider>()});

    // The screens made from templates hang under the UI root.
    if (ui->UiRoot() && !ui->Screen<UI::FailScreen>())
        ui->AddSceneScreen(*gameFactory.CreateFailScreen(ui->UiRoot()));
    // A screen is made only when the manager has none of its type, so one that is already
    // registered is kept.
    if (ui->UiRoot() && !ui->Screen<UI::EndGameUI>())
        ui->AddSceneScreen(*gameFactory.CreateEndGameScreen(ui->UiRoot()));
    // Looked up again instead of using the result of the creation, so a win screen that was there
    // already gets the coin burst too.
    if (UI::EndGameUI* win = ui->Screen<UI::EndGameUI>())
        win->SetCoinBurst(&fx, ui->Coins());
    // The place of this call among the screens counts. The garage screen is made later, but its
    // slot is the number of children the UI root has now: with seven children once the gift screen
    // is in, the slot is 7, and the screens added below come after it.
    Infrastructure::GarageWiring::Wire(*ui, gameFactory, platform.Preferences(), platform.Device().Dpi(), fx, trials);

    // The online lobby, and the home screen's button to it.
    if (!ui->Screen<Online::OnlineLobbyState>()) {
        auto& network = *s.Single<Online::INetworkService>();
        Infrastructure::States::IGameStateMachine* machine = _stateMachine;
        // The UI root and the state changes are passed as callbacks, so they are looked up or
        // carried out when the lobby needs them, not now.
        ui->AddScreen(std::make_unique<Online::OnlineLobbyState>(Online::OnlineLobbyState::Dependencies{
            *s.Single<Infrastructure::AssetManagement::IAssetProvider>(), gate, account, staticData.OnlineConfig(), localization,
            [ui] { return ui->UiRoot(); }, [&platform](std::string_view url) { return platform.Device().OpenUrl(url); },
            [machine] { machine->Enter<Infrastructure::States::OnlineMatchState>(); },
            [ui] { ui->Enter<UI::HomeScreenState>(); },
            [machine, &network] {
                // The network session is left first, so the game loop is not entered while the
                // player still belongs to a match.
                network.Leave();
                machine->Enter<Infrastructure::States::GameLoopState>();
            }}));
    }
    if (UI::HomeScreenState* home = ui->HomeScreen()) {
        // The button is constructed even when online play is switched off; the flag tells it which
        // case it is in.
        if (auto* button = home->GetObject()->GetComponentInChildren<Online::OnlineRaceButton>(true))
            button->Construct([ui] { ui->Enter<Online::OnlineLobbyState>(); }, staticData.OnlineConfig().Enabled);
    }
    // A trial stage opens on its briefing and ends on its result screen.
    auto& assets = *s.Single<Infrastructure::AssetManagement::IAssetProvider>();
    if (ui->UiRoot() && !ui->Screen<Trials::TrialBriefingScreen>())
        ui->AddSceneScreen(Trials::TrialBriefingScreen::Create(assets, ui->UiRoot()).Construct(trials, localization, assets));
    // Reward cars are shown by their model's picture.
    auto carIcon = [&staticData](Data::CarModelId model) {
        // A model with no data gives an empty name instead of a null access. The function is
        // copied into both trial screens below and refers to the static data, which must outlive
        // them.
        const auto* data = staticData.ForCarModel(model);
        return data ? data->ModelIcon : std::string();
    };
    // The trials window, reached from the home screen's trials button.
    if (ui->UiRoot() && !ui->Screen<Trials::TrialsScreen>()) {
        auto* machine = _stateMachine;
        ui->AddSceneScreen(Trials::TrialsScreen::Create(assets, ui->UiRoot())
                .Construct(trials, localization, assets,
                    {.EnterStage = [machine](const Trials::TrialStageTicket& t) {
                         machine->Enter<Trials::TrialStageState>(t);
                     },
                        .Home = [ui] { ui->Enter<UI::HomeScreenState>(); },
                        // A claimed reward car is the current car: the showroom shows it.
                        .Claimed = [world] {
                            // The car is asked for at the moment of the claim, and there may be
                            // none.
                            if (Cars::Core::CarController* car = world->PlayerCar())
                                car->InitCarModel();
                        },
                        .CarIcon = carIcon,
                        .Screen = [&platform] {
                            // Read each time the window asks, so a change of the screen's height
                            // or safe area is seen; values taken here would stay as they were at
                            // start-up.
                            const Engine::IDevice& device = platform.Device();
                            return Trials::TrialsWindowFitter::Screen{
                                static_cast<float>(device.ScreenHeight()), device.SafeArea()};
                        }}));
    }
    // A player without trials gets no button, and a home screen that already carries one gets no
    // second.
    if (UI::HomeScreenState* home = ui->HomeScreen(); home && trials.HasTrials()
        && !home->GetObject()->GetComponentInChildren<Trials::TrialsButton>(true)) {
        Engine::Object* object = assets.Instantiate(Trials::TrialsButton::TemplatePath, home->GetObject());
        // A template that gives no object, or one without the component, leaves the home screen
        // without the button, and the wiring goes on.
        if (auto* button = object ? object->GetComponent<Trials::TrialsButton>() : nullptr) {
            UI::LocalizedLabels::Bind(*object, localization);
            button->Construct(trials, [ui] { ui->Enter<Trials::TrialsScreen>(); });
        }
    }
    // The task display and its panel are made together, so finding the first is taken to mean that
    // both are there.
    if (UI::InGameUI* hud = ui->InGameUi(); hud && !hud->GetObject()->GetComponentInChildren<Trials::TrialTaskHud>(true)) {
        Trials::TrialTaskHud::Create(assets, hud->GetObject());
        Trials::TrialTaskPanel::Create(assets, hud->GetObject());
    }
    if (ui->UiRoot() && !ui->Screen<Trials::TrialResultScreen>()) {
        auto* machine = _stateMachine;
        ui->AddSceneScreen(Trials::TrialResultScreen::Create(assets, ui->UiRoot())
                .Construct(trials, localization, gameProgress, ads, assets,
                    {.EnterStage = [machine](const Trials::TrialStageTicket& t) {
                         machine->Enter<Trials::TrialStageState>(t);
                     },
                        // The campaign world is built again behind the window the stage came from.
                        .Return = [machine, ui] {
                            // The order matters: the trials window has to be entered after the
                            // game loop, so that it is the last screen asked for and not replaced
                            // by the one the game loop leads to.
                            machine->Enter<Infrastructure::States::GameLoopState>();
                            ui->Enter<Trials::TrialsScreen>();
                        },
                        .CarIcon = carIcon}));
    }

    // The race HUD follows the race world until the race drives the screens
    // itself: a started race shows the HUD, an ended one hides its widgets.
    _wiring += world->RaceStarted.Subscribe([ui] { ui->Enter<UI::InGameUI>(); });
    // Subscriptions to the world and the replay are gathered in _wiring, which keeps them and lets
    // OnDestroy drop them together. One made without it would not be dropped there.
    _wiring += world->GameEnded.Subscribe([ui] {
        if (UI::InGameUI* hud = ui->InGameUi())
            hud->Hide();
    });

    // The effects follow the race world. The race world's events call what
    // is subscribed below in this order: at a race's end the effects fade
    // first, then the menu music starts, then the replay stops recording.
    CS::Sound::GameSoundFx& soundFx = sound.SoundFx();
    CS::Sound::GameMusic& music = sound.Music();
    // The counterpart of the fade on the next line: a new world brings the effects back after the
    // last race's end has faded them.
    _wiring += world->WorldInitialized.Subscribe([&soundFx] { soundFx.Normalize(); });
    _wiring += world->GameEnded.Subscribe([&soundFx] { soundFx.FadeOut(); });

    // The music, and its presenter under the main camera.
    Engine::Transform* mainCamera = camera->MainCamTransform();
    // The presenter hangs under the camera and not on the scene root, so it may be absent, either
    // because there is no main camera or because the camera carries none.
    MusicPresenter* presenter
        = mainCamera ? mainCamera->GetObject().GetComponentInChildren<MusicPresenter>(true) : nullptr;
    _wiring += world->RaceStarted.Subscribe([&music] { music.PlayRace(); });
    _wiring += world->GameEnded.Subscribe([&music] { music.PlayMenu(); });
    if (presenter) {
        // Held by handle, unlike the managers: the presenter belongs to the camera's object, so
        // each won race checks that it is still there.
        Engine::Handle<MusicPresenter> held = Engine::MakeHandle(presenter);
        _wiring += world->GameWon.Subscribe([held] {
            if (MusicPresenter* live = held.Get())
                live->OnRaceWon();
        });
        presenter->Construct(soundFactory, music);
    } else {
        // Not a reason to stop: the wiring goes on, and the replay below is then given a null
        // presenter.
        Engine::Log::Warning("Flow", "The main camera carries no music presenter; the race plays no music");
    }

    // The replay: it records each race and, when played, brings the effects
    // and the race music back.
    _wiring += world->RaceStarted.Subscribe([&replay] { replay.OnRaceStart(); });
    _wiring += world->GameEnded.Subscribe([&replay] { replay.OnRaceEnd(); });
    replay.SetDependencies(sound, presenter);
    if (auto* recorder = dynamic_cast<Race::RaceReplay*>(&replay)) {
        // Asked when the recorder needs it, because the track differs from race to race. With no
        // world or no track yet the answer is no.
        recorder->SetBonusTrackQuery([held = Engine::MakeHandle(world)] {
            const WorldManager* live = held.Get();
            return live && live->Track() && live->Track()->Options().IsBonus();
        });
        // The scene wiring needs the concrete factory as well as the concrete recorder; with
        // another implementation of either, this step is skipped.
        if (auto* factory = dynamic_cast<UI::UIFactory*>(&uiFactory))
            Infrastructure::ReplaySceneWiring::Wire(*recorder, *ui, *factory, _scoresFeed.get());
    }
    // Receives the subscription holder too, so what the celebration subscribes can be kept and
    // dropped with the rest. Its place after the lines above also puts any handler it adds to the
    // same events after theirs.
    Infrastructure::FinishCelebrationWiring::Wire(*world, replay,
        *s.Single<Infrastructure::AssetManagement::IAssetProvider>(), soundFx, _wiring);
    // A replay starts after a race has ended, when the effects have faded and the menu music
    // plays, so both are turned back here, in the same way as for a new race.
    _wiring += replay.ReplayStarted.Subscribe([&soundFx] { soundFx.Normalize(); });
    _wiring += replay.ReplayStarted.Subscribe([&music] { music.PlayRace(); });

    // The scene root and its managers stay for the rest of the run.
    GetWorld().DontDestroyOnLoad(GetObject());
    // Published only now, when every manager has its services, so whoever finds the root through
    // Root() finds it complete.
    wiredRoot = Engine::MakeHandle(this);
    _wired = true;
}

void Managers::Start()
{
    // The flag also guards the pointer: when Awake gave up before Wire, the state machine was
    // never fetched.
    if (_wired)
        _stateMachine->Enter<CodeBase::Infrastructure::States::GameLoopState>();
}

void Managers::OnDestroy()
{
    // The handlers refer to the managers, the sound and the replay by pointer or reference, so
    // none of them may be called once this component is gone.
    _wiring.Clear();
}
