/*
 * Creates the game's states and puts them into the state machine, giving each the services,
 * platform parts and callbacks it works with. The bootstrap state is made first, then the shared
 * services are looked up once and passed by reference to the states that need them. The trial
 * stage gets a bundle of callbacks instead of scene objects, because the gameplay managers come
 * and go with their scene. Nothing is entered here; the callbacks that change state run later.
 */
#include "game/GameStates.h"

#include "core/AllServices.h"
#include "core/GameStateMachine.h"
#include "core/IPersistentProgressService.h"
#include "core/ISettingsService.h"
#include "core/ISoundService.h"
#include "core/IStaticDataService.h"
#include "engine/scene/World.h"
#include "game/ABTestingState.h"
#include "game/AdTrackingConsentState.h"
#include "game/BootstrapState.h"
#include "game/ChallengesInitState.h"
#include "game/GameLoopState.h"
#include "game/GameOverState.h"
#include "game/GamePlatform.h"
#include "game/GiftProgressState.h"
#include "game/IGameFactory.h"
#include "game/LoadGameplayState.h"
#include "game/LoadProgressState.h"
#include "game/Managers.h"
#include "game/MonetizationState.h"
#include "game/OnlineMatchState.h"
#include "game/PrivacyConsentState.h"
#include "game/SdkInitializationState.h"
#include "game/SocialInitState.h"
#include "garage/IGiftProgressService.h"
#include "online/IAccountService.h"
#include "online/INetworkService.h"
#include "platform/IAdService.h"
#include "platform/IAnalyticsService.h"
#include "platform/IInAppReviewService.h"
#include "platform/IOnlineAnalytics.h"
#include "platform/IPrivacyService.h"
#include "platform/ISocialPlatformService.h"
#include "core/IGameProgressService.h"
#include "race/IPlayerStatsService.h"
#include "race/IRaceCarService.h"
#include "race/IRaceModeService.h"
#include "race/IRaceReplay.h"
#include "cars/IScoreProcessor.h"
#include "track/IGameLocationService.h"
#include "trials/ITrialsService.h"
#include "trials/TrialBriefingScreen.h"
#include "trials/TrialResultScreen.h"
#include "trials/TrialStageState.h"
#include "ui/UIManager.h"
#include "engine/base/Log.h"
#include "ui/InGameUI.h"
#include "core/IAssetProvider.h"
#include "trials/TrialTaskHud.h"
#include "trials/TrialTaskPanel.h"

namespace CodeBase::Infrastructure::States {

// The machine, services and platform must outlive the states, which keep references to them. Every
// service looked up below is dereferenced without a check, so all of them have to be registered by
// the time the bootstrap state has been constructed.
void GameStates::Build(const std::shared_ptr<GameStateMachine>& machine, ICoroutineRunner& runner,
    SceneLoader& sceneLoader, Services::AllServices& services, GamePlatform& platform)
{
    namespace CS = CodeBase::Services;
    auto bootstrap = std::make_unique<BootstrapState>(machine, runner, sceneLoader, services, platform);
    // Taken while the pointer is still at hand. Moving the unique_ptr into the machine later
    // leaves the object where it is, so the reference holds for as long as the state lives.
    Race::IRaceResultScene& raceScene = bootstrap->RaceScene();
    GameStateMachine& m = *machine;
    Services::AllServices& s = services;

    // These are used by several states, so they are fetched once here; services needed in just one
    // or two places are looked up where the state is made.
    auto& progress = *s.Single<CS::PersistentProgress::IPersistentProgressService>();
    auto& staticData = *s.Single<CS::StaticData::IStaticDataService>();
    auto& gameProgress = *s.Single<Race::IGameProgressService>();
    auto& review = *s.Single<Platform::IInAppReviewService>();
    auto& replay = *s.Single<Race::IRaceReplay>();
    auto& raceModes = *s.Single<Race::IRaceModeService>();
    auto& gameFactory = *s.Single<Factory::IGameFactory>();
    auto& ads = *s.Single<Platform::IAdService>();

    // The local pointer is empty after this line, so anything needed from the bootstrap state has
    // to be read before it.
    m.AddState<BootstrapState>(std::move(bootstrap));
    m.AddState<LoadProgressState>(std::make_unique<LoadProgressState>(m, progress,
        *s.Single<Garage::IGiftProgressService>(), staticData, *s.Single<Logic::Track::IGameLocationService>(),
        *s.Single<Race::IPlayerStatsService>(), *s.Single<CS::Settings::ISettingsService>(), platform));
    m.AddState<AdTrackingConsentState>(AdTrackingConsentState::Create(m));
    // The app key is read while the states are being built, so the static data has to be loaded
    // before Build runs, not just before this state is entered.
    m.AddState<SdkInitializationState>(
        std::make_unique<SdkInitializationState>(m, *s.Single<Platform::IAnalyticsService>(),
            *s.Single<Online::IAccountService>(), platform.Ads(), staticData.Monetization().MediationSettings.AppKey));
    m.AddState<PrivacyConsentState>(
        std::make_unique<PrivacyConsentState>(m, *s.Single<Platform::IPrivacyService>(), runner, staticData, platform));
    m.AddState<ABTestingState>(std::make_unique<ABTestingState>(m, staticData, progress, platform.Analytics(), runner));
    m.AddState<MonetizationState>(std::make_unique<MonetizationState>(m, ads));
    m.AddState<ChallengesInitState>(std::make_unique<ChallengesInitState>(m, s));
    m.AddState<SocialInitState>(std::make_unique<SocialInitState>(m, *s.Single<Platform::ISocialPlatformService>()));
    m.AddState<LoadGameplayState>(std::make_unique<LoadGameplayState>(sceneLoader, ads, platform.Random()));
    // The clock handed over is that of the platform's world, whose time scale and fixed step the
    // state sets on entry.
    m.AddState<GameLoopState>(std::make_unique<GameLoopState>(
        gameFactory, gameProgress, review, replay, raceModes, platform.World().GetTime()));
    m.AddState<GameOverState>(std::make_unique<GameOverState>(progress, gameProgress,
        *s.Single<Platform::IAnalyticsService>(), review, raceModes, *s.Single<Platform::ISocialPlatformService>()));
    m.AddState<GiftProgressState>(
        std::make_unique<GiftProgressState>(m, *s.Single<Garage::IGiftProgressService>(), ads, replay));
    // The trial stage reaches the gameplay scene through the Managers: its
    // briefing and its result screen (a scene without them starts the race at
    // once and goes back to the game loop).
    Trials::TrialStageState::Scene trialScene{.World = [] { return Managers::World(); },
        .Score = [] { return Managers::Score(); },
        .Messages = [] { return Managers::Messages(); },
        .Camera = [] { return Managers::Cam(); },
        .ResetModelsInRace = [&gameFactory] { gameFactory.ResetModelsInRace(); },
        .ShowBriefing =
            [](std::function<void()> start) {
                // Looked up when the briefing is asked for and not while building, since at that
                // point there need not be a gameplay scene. The other callbacks that use Managers
                // work the same way.
                UIManager* ui = Managers::UI();
                auto* briefing = ui ? ui->Screen<Trials::TrialBriefingScreen>() : nullptr;
                // With no UI or no briefing screen nobody could press start, so the race is
                // started directly.
                if (!briefing)
                    return start();
                // The start action is handed over before the screen is entered, so the screen
                // already has it when it appears.
                briefing->SetStart(std::move(start));
                ui->Enter<Trials::TrialBriefingScreen>();
            },
        .ShowResult =
            [&m] {
                UIManager* ui = Managers::UI();
                // The screen is checked before it is entered; without it the player would be left
                // in a finished trial with no way on, so the game loop takes over.
                if (!ui || !ui->Screen<Trials::TrialResultScreen>())
                    return m.Enter<GameLoopState>();
                ui->Enter<Trials::TrialResultScreen>();
            },
        .BackToLoop = [&m] { m.Enter<GameLoopState>(); },
        // The cards, or the side panel, under the race HUD.
        .TaskHud = [](Trials::TrialTaskHudStyle style) -> Trials::ITrialTaskHud* {
            UIManager* ui = Managers::UI();
            // Null both without a UI manager and with one that has no race HUD; either way the
            // caller gets null and has to do without the task display.
            UI::InGameUI* hud = ui ? ui->InGameUi() : nullptr;
            if (!hud)
                return nullptr;
            // Cards select TrialTaskHud and any other style TrialTaskPanel. Both are searched for
            // below the HUD object, and the caller gets null when the HUD does not contain the one
            // asked for.
            if (style == Trials::TrialTaskHudStyle::Cards)
                return hud->GetObject()->GetComponentInChildren<Trials::TrialTaskHud>(true);
            return hud->GetObject()->GetComponentInChildren<Trials::TrialTaskPanel>(true);
        },
        .CreateHudObject = [&assets = *s.Single<AssetManagement::IAssetProvider>()](const std::string& path) -> Engine::Object* {
            UI::InGameUI* hud = Managers::UI() ? Managers::UI()->InGameUi() : nullptr;
            if (!hud)
                return nullptr;
            // A template that cannot be made is logged with its path and becomes null, so a
            // missing piece of the HUD does not end the trial with an exception.
            try {
                // Made as a child of the HUD object, so it belongs to the same hierarchy that the
                // task HUD lookup above searches.
                return assets.Instantiate(path, hud->GetObject());
            } catch (const std::exception& error) {
                Engine::Log::Error("Trials", "The HUD template '" + path + "' cannot be made: " + error.what());
                return nullptr;
            }
        },
        .RandomCarLook = [&gameFactory] { return gameFactory.RandomCarData(); },
        .Random = &platform.Random(),
        .Time = &platform.World().GetTime()};
    // The callbacks move into the state and outlive this function. What they capture by reference
    // are the machine and the services themselves, not locals, so they stay valid while those
    // objects exist.
    m.AddState<Trials::TrialStageState>(std::make_unique<Trials::TrialStageState>(runner, gameFactory, gameProgress,
        replay, raceModes, *s.Single<Trials::ITrialsService>(), *s.Single<Race::IScoreProcessor>(),
        *s.Single<Race::IRaceCarService>(), std::move(trialScene)));
    // Receives the race scene owned by the bootstrap state, so both states work on the same one
    // and the bootstrap state has to stay in the machine while this one is in use.
    m.AddState<OnlineMatchState>(
        std::make_unique<OnlineMatchState>(m, runner, raceModes, *s.Single<Online::INetworkService>(),
            *s.Single<Platform::IOnlineAnalytics>(), gameProgress, progress, staticData,
            *s.Single<Race::IPlayerStatsService>(), gameFactory, *s.Single<CS::Sound::ISoundService>(), raceScene));
}

} // namespace CodeBase::Infrastructure::States
