// Start-up as a player meets it: from scene "Initial" through the start-up
// states into the game loop, with the records, consent and vendor services
// each case arranges beforehand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EngineLogService.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "core/SaveLoadService.h"
#include "core/UserGameData.h"
#include "game/BootstrapState.h"
#include "game/GameLoopState.h"
#include "game/IGameFactory.h"
#include "game/testing/GameRig.h"
#include "platform/GdprService.h"
#include "platform/GeneralConsent.h"
#include "platform/IPrivacyService.h"
#include "race/IRaceModeService.h"
#include "race/IRaceReplay.h"

namespace {

using CodeBase::Testing::GameRig;
namespace Data = CodeBase::Data;

const std::vector<std::string> StartupStates = {"BootstrapState", "LoadProgressState", "AdTrackingConsentState",
    "PrivacyConsentState", "SdkInitializationState", "ABTestingState", "MonetizationState", "ChallengesInitState",
    "SocialInitState", "LoadGameplayState", "GameLoopState"};

Data::PlayerProgress& Progress(GameRig& rig)
{
    return rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>().Progress();
}

void Store(Engine::IPreferenceStore& preferences, const Data::PlayerProgress& progress)
{
    CodeBase::Services::Logging::EngineLogService log;
    CodeBase::Services::SaveLoad::SaveLoadService(log, preferences).SavePlayerProgress(progress);
}

TEST(StartupFlowTest, FirstRunWalksEveryStartupStateIntoTheGameLoop)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    EXPECT_EQ(rig.States(), StartupStates);
    EXPECT_TRUE(rig.Logged("scene: Gameplay"));

    // A first start: the new-player record, nothing taken over.
    const Data::PlayerProgress& progress = Progress(rig);
    EXPECT_EQ(progress.LevelId, 1);
    EXPECT_EQ(progress.Location.Current, Data::LocationType::SkyCity);
    EXPECT_TRUE(rig.Logged("Location: SkyCity, Level: 1"));

    // Nothing personalised without a yes: the scripted dialog answered no.
    EXPECT_EQ(rig.preferences.GetInt(CodeBase::Platform::GdprService::AdsConsentKey), 2);
    EXPECT_EQ(rig.preferences.GetInt(CodeBase::Platform::GeneralConsent::Key), 1);
    EXPECT_FALSE(rig.platform->Ads().HasUserConsent());
    EXPECT_TRUE(rig.platform->Ads().IsDoNotSell());
    EXPECT_TRUE(rig.platform->EngineAnalytics().IsInitialized());
}

TEST(StartupFlowTest, CompositionLeavesTheMachineAndTheCampaignInPlace)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    auto* machine = rig.Machine();
    ASSERT_NE(machine, nullptr);

    // The machine registered as a service is the one that built the states.
    EXPECT_EQ(&rig.Service<CodeBase::Infrastructure::States::IGameStateMachine>(),
        static_cast<CodeBase::Infrastructure::States::IGameStateMachine*>(machine));
    // The race-mode service starts on the campaign, which reports progression.
    EXPECT_TRUE(rig.Service<CodeBase::Race::IRaceModeService>().Current().Rules().ProgressionReported);
    EXPECT_TRUE(rig.Service<CodeBase::Race::IRaceModeService>().Current().Rules().ReviveAllowed);
    // The game loop reset the race's model list to the player's car.
    EXPECT_EQ(rig.Service<CodeBase::Infrastructure::Factory::IGameFactory>().ModelsInRace(),
        std::vector<Data::CarModelId>{Progress(rig).CurrentModelId});
}

// Set when the state machine lets go of its states.
struct ProbeState final : CodeBase::Infrastructure::States::IStateSimple {
    explicit ProbeState(bool& destroyed)
        : destroyed(destroyed)
    {
    }
    ~ProbeState() override { destroyed = true; }
    void Enter() override { }
    void Exit() override { }
    bool& destroyed;
};

TEST(StartupFlowTest, TheStateMachineGoesWithTheGame)
{
    // The machine and its states must not keep one another alive once the
    // world and the container that hold the machine are gone.
    bool destroyed = false;
    {
        GameRig rig;
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
        rig.Machine()->AddState<ProbeState>(std::make_unique<ProbeState>(destroyed));
    }
    EXPECT_TRUE(destroyed);
}

TEST(StartupFlowTest, OldFormatProgressIsTakenOverOnlyWhenAhead)
{
    struct Case {
        const char* name;
        std::optional<int> storedLevel; // a stored record at this level, or none
        int expectedLevel;
        int expectedScores;
        int expectedBest;
    };
    const Case cases[] = {
        {"nothing stored but the old values", std::nullopt, 15, 300, 900},
        {"a record already at the old race", 15, 15, 0, 0},
        {"a record beyond the old race", 20, 20, 0, 0},
    };
    for (const Case& c : cases) {
        GameRig rig;
        rig.preferences.SetInt(Data::UserGameData::CurrentRaceKey, 15);
        rig.preferences.SetInt(Data::UserGameData::CurrentScoresKey, 300);
        rig.preferences.SetInt(Data::UserGameData::BestScoresKey, 900);
        if (c.storedLevel) {
            Data::PlayerProgress stored;
            stored.LevelId = *c.storedLevel;
            stored.PlayerCars.emplace_back(Data::CarModelId::Corsair69);
            stored.Location = Data::LocationProgress::Create(3);
            Store(rig.preferences, stored);
        }
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilState("GameLoopState")) << c.name;
        const Data::PlayerProgress& progress = Progress(rig);
        EXPECT_EQ(progress.LevelId, c.expectedLevel) << c.name;
        EXPECT_EQ(progress.Scores, c.expectedScores) << c.name;
        EXPECT_EQ(progress.BestScores, c.expectedBest) << c.name;
        // The location keeps what the record (or the new-player record) says.
        EXPECT_EQ(progress.Location.Current, Data::LocationType::SkyCity) << c.name;
        EXPECT_EQ(progress.Location.Level(), c.storedLevel ? 3 : 1) << c.name;
    }
}

TEST(StartupFlowTest, ARecordWithoutLocationGetsSkyCityAtItsLevel)
{
    struct Case {
        Data::LocationType storedCurrent;
        Data::LocationType expectedCurrent;
        int expectedLevel;
    };
    const Case cases[] = {
        {Data::LocationType::Undefined, Data::LocationType::SkyCity, 12},
        {Data::LocationType::Port, Data::LocationType::Port, 4},
    };
    for (const Case& c : cases) {
        GameRig rig;
        Data::PlayerProgress stored;
        stored.LevelId = 12;
        stored.PlayerCars.emplace_back(Data::CarModelId::Corsair69);
        if (c.storedCurrent != Data::LocationType::Undefined) {
            stored.Location = Data::LocationProgress::Create(9);
            stored.Location.UnlockLocation(Data::LocationType::Port, 4);
            stored.Location.SetCurrent(c.storedCurrent);
        }
        Store(rig.preferences, stored);
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
        const Data::PlayerProgress& progress = Progress(rig);
        EXPECT_EQ(progress.Location.Current, c.expectedCurrent);
        EXPECT_EQ(progress.Location.Level(), c.expectedLevel);
    }
}

TEST(StartupFlowTest, ConsentDialogsFollowTheRegimeAndWhatWasAnswered)
{
    struct Case {
        const char* name;
        bool platformRequiresConsent;
        bool answeredBefore; // general consent and ads answer stored by an earlier run
        std::vector<std::string> ownDialogs;
        bool vendorForm;
    };
    const Case cases[] = {
        {"own regime, first start", false, false, {"GdprConsent"}, false},
        {"own regime, answered before", false, true, {}, false},
        {"platform regime, first start", true, false, {"GeneralConsent"}, true},
        {"platform regime, general consent given", true, true, {}, true},
    };
    for (const Case& c : cases) {
        CodeBase::Infrastructure::PlatformSdkSettings sdk;
        sdk.consent.consentRequired = c.platformRequiresConsent;
        GameRig rig(std::move(sdk));
        if (c.answeredBefore) {
            rig.preferences.SetInt(CodeBase::Platform::GeneralConsent::Key, 1);
            rig.preferences.SetInt(CodeBase::Platform::GdprService::AdsConsentKey, 1);
        }
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilState("GameLoopState")) << c.name;
        EXPECT_EQ(rig.platform->ConsentDialogs().Shown(), c.ownDialogs) << c.name;
        const auto& calls = rig.platform->Consent().Calls();
        const bool formShown = std::find(calls.begin(), calls.end(), "LoadAndShowConsentFormIfRequired") != calls.end();
        EXPECT_EQ(formShown, c.vendorForm) << c.name;
        EXPECT_EQ(rig.preferences.GetInt(CodeBase::Platform::GeneralConsent::Key), 1) << c.name;
    }
}

TEST(StartupFlowTest, FailingVendorServicesStillLetStartupFinish)
{
    CodeBase::Infrastructure::PlatformSdkSettings sdk;
    sdk.consent.update.success = false;
    sdk.ads.initSucceeds = false;
    sdk.gameServices.automaticSignIn.status = Sdk::GameServices::SignInStatus::InternalError;
    GameRig rig(std::move(sdk));
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    EXPECT_EQ(rig.States(), StartupStates);
    EXPECT_TRUE(rig.Logged("Consent information update failed"));
    EXPECT_TRUE(rig.Logged("sdkConfiguration.IsSuccessfullyInitialized: False"));
}

TEST(StartupFlowTest, AnSdkThatAnswersAtOnceStillFindsAnalyticsAndSignInStarted)
{
    // The SDK may answer inside its Initialize (it was already running): the
    // rest of the SDK state's own start-up must not be pushed behind the
    // whole remaining chain.
    CodeBase::Infrastructure::PlatformSdkSettings sdk;
    sdk.ads.initImmediate = true;
    GameRig rig(std::move(sdk));
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    EXPECT_EQ(rig.States(), StartupStates);
    const std::string& text = rig.log.Text();
    const auto analyticsStarted = text.find("[Analytics] info: started");
    const auto signIn = text.find("[Account]");
    const auto abTesting = text.find("state: ABTestingState");
    ASSERT_NE(analyticsStarted, std::string::npos);
    ASSERT_NE(signIn, std::string::npos);
    ASSERT_NE(abTesting, std::string::npos);
    EXPECT_LT(analyticsStarted, abTesting);
    EXPECT_LT(signIn, abTesting);
}

TEST(StartupFlowTest, ALaterPrivacyUpdateDoesNotRestartStartup)
{
    // The privacy service announces every update; only the first belongs to
    // start-up. A later one (the consent information refreshed in play) must
    // not walk the start-up chain again and leave the game loop behind.
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    rig.Service<CodeBase::Platform::IPrivacyService>().Initialize();
    rig.world.RunFrames(30);
    EXPECT_EQ(rig.States(), StartupStates);
    EXPECT_NE(dynamic_cast<CodeBase::Infrastructure::States::GameLoopState*>(rig.Machine()->ActiveState()), nullptr);
}

TEST(StartupFlowTest, AStartupStateWaitingLongSaysWhatItWaitsFor)
{
    CodeBase::Infrastructure::PlatformSdkSettings sdk;
    sdk.ads.initDelaySeconds = 15.0;
    GameRig rig(std::move(sdk));
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("SdkInitializationState"));
    EXPECT_FALSE(rig.RunUntil([&] { return rig.Logged("waited"); }, 9 * 60));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Logged("waited"); }, 2 * 60));
    EXPECT_TRUE(rig.Logged("Start-up has waited 10 s for the ad-mediation SDK's initialised notification"));
    // The answer still comes, and start-up goes on.
    EXPECT_TRUE(rig.RunUntilState("GameLoopState", 10 * 60));
}

} // namespace
