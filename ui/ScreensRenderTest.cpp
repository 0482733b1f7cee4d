/*
 * Renders the game's screens through OpenGL and compares the pixels with stored golden images.
 * SetUp builds the HUD, home, fail and win screens from their templates in one world and wires
 * them to fakes and to a shared progress record; each test then puts one screen into a state, lets
 * it run for some frames and calls ExpectFrame. The frame counts are part of the expectation,
 * since they decide where the animations stand when the picture is taken. Progress values have to
 * be set before the screen that shows them is entered, and without an OpenGL backend the tests are
 * skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/PlayerProgress.h"
#include "core/UserGameData.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/Object.h"
#include "race/DriverProgress.h"
#include "ui/EndGameUI.h"
#include "ui/FailScreen.h"
#include "ui/HomeScreenState.h"
#include "ui/InGameUI.h"
#include "ui/LocalizedLabels.h"
#include "cars/IScoreProcessor.h"
#include "ui/CameraSettingsScreen.h"
#include "ui/CoinsCounter.h"
#include "ui/HapticButton.h"
#include "ui/LeaderboardButton.h"
#include "ui/LevelProgressMap.h"
#include "ui/LocationClaimButton.h"
#include "ui/LocationSwitchButton.h"
#include "ui/LocationUnlockScreen.h"
#include "ui/MessageManager.h"
#include "ui/PlayerScores.h"
#include "ui/ScoresFeed.h"
#include "ui/SettingsButtonsGroup.h"
#include "ui/SoundSettingsToggle.h"
#include "ui/UIManager.h"
#include "ui/testing/FakeRewardServices.h"
#include "ui/testing/MenuRig.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;

// A score source whose scoring calls do nothing; the feed test raises Added on it directly.
class FeedScores final : public CodeBase::Race::IScoreProcessor {
public:
    void ForElimination() override { }
    void ForReverseDrift() override { }
    void ForSpin360() override { }
    void SetOpponents(int) override { }
    void ResetEliminatedOpponents() override { }
};

// The backend, the rig and the comparison share this size, so changing it means new golden images
// for every test here.
constexpr int Width = 540;
constexpr int Height = 960;

std::filesystem::path Golden(const std::string& name)
{
    return std::filesystem::path(SKYPORT_SOURCE_DIR) / "ui/testdata" / (name + ".png");
}

// The home screen and the race HUD as a player sees them, over a plain sky,
// in English and in Japanese.
class ScreensOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        auto backend = Engine::Testing::OpenGl(Width, Height);
        // The skip leaves SetUp here, with rig and the screen pointers still null. GoogleTest
        // still calls TearDown afterwards, so that must not touch them.
        if (!backend)
            GTEST_SKIP() << Engine::Testing::NoOpenGl();
        // The raw pointer is taken before the move hands ownership to the rig; it is what
        // ExpectFrame reads the pixels through.
        gl = backend.get();
        rig = std::make_unique<Testing::ScreenRig>(Width, Height, std::move(backend));
        routines = std::make_unique<CodeBase::Logic::Track::Testing::WorldRoutines>(rig->world);
        // Stored before the sound service is built on these preferences, so the service has the
        // switch from its start.
        preferences.SetInt("settings.music", 0); // one sound toggle of each look
        sound = std::make_unique<Testing::FakeSoundService>(preferences, *routines);
        Engine::Object* sky = rig->world.CreateObject("Main Camera");
        sky->SetTag("MainCamera");
        sky->AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color{0.42f, 0.68f, 0.94f, 1.0f});

        // Filled in before the screens are constructed with this record.
        progress.LevelId = 7;
        progress.BestScores = 4820;
        progress.Location = CodeBase::Data::LocationProgress::Create(7);
        hud = rig->Build("UI/Screen/InGameUI")->GetComponent<InGameUI>();
        home = rig->Build("UI/Screen/HomeScreen")->GetComponent<HomeScreenState>();
        fail = &rig->Build("UI/Screen/FailScreen")
                    ->GetComponent<FailScreen>()
                    ->Construct(rig->localization, winProgress, ads, {});
        win = &rig->Build("UI/Screen/WinScreen")->GetComponent<EndGameUI>()->Construct(
            rig->localization, winProgress, ads, {}, {}, [this](std::string_view path, Engine::Object& parent) {
                // Gives the win screen a way to create further templates under a parent it
                // chooses, in the rig's world.
                return rig->templates.Instantiate(rig->world, path, &parent);
            });
        hud->Construct(progress, rig->localization, nullptr);
        home->Construct(progress, rig->localization, {});
        // Builds the coins counter and the unlock screen too, so it comes before the labels of the
        // whole canvas are bound.
        WireHome();
        LocalizedLabels::Bind(*rig->canvasObject, rig->localization);
    }
    // The home screen's widgets as the screen manager wires them: a balance
    // of 1250 coins, a campaign score of 2140.
    void WireHome()
    {
        progress.Money.Coins = 1250;
        progress.Scores = 2140;
        ui = &rig->world.CreateObject("Managers")->AddComponent<UIManager>();
        coins = rig->Build("UI/CoinsCounter")->GetComponent<CoinsCounter>();
        coins->Construct(progress);
        coins->Hide();
        home->SetCoinsCounter(coins);
        home->Scores.Get()->Construct(progress, rig->localization);
        home->LevelMap.Get()->Construct(progress, rig->localization,
            [this](std::string_view path, Engine::Object& parent) {
                return rig->templates.Instantiate(rig->world, path, &parent);
            });
        SettingsButtonsGroup& settings = *home->Settings.Get();
        settings.Construct(privacy);
        // The group holds its buttons as the base type. Casting to a reference makes a template
        // with the wrong button fail with std::bad_cast instead of passing on a null pointer.
        for (auto* toggle : {settings._soundFxButton.Get(), settings._musicButton.Get()})
            dynamic_cast<SoundSettingsToggle&>(*toggle).Construct(*sound);
        // No haptics wrapper exists in this fixture, so the button is constructed with null.
        dynamic_cast<HapticButton&>(*settings._hapticButton.Get()).Construct(nullptr);
        home->LocationButton.Get()->Construct(*ui, location);
        unlock = rig->Build("UI/Screen/UnlockLocationScreen")->GetComponent<LocationUnlockScreen>();
        unlock->Construct(progress.Location, location, *ui, rig->localization);
        unlock->_locationClaimButton.Get()->Construct(ads, location);
    }
    void TearDown() override
    {
        // The user name is static and would leak from FinishTable into later tests; the log level
        // raised in SetUp is likewise put back to Info.
        CodeBase::Data::UserGameData::UserName.clear();
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
    }
    // A race with rivals as the race world hands it over: the records in
    // finishing order, the player's (named "DriftKing") at `place`.
    void FinishTable(bool won, int place, int racers)
    {
        // Four names, used in order, limit a table to five racers including the player.
        static const char* const rivals[] = {"<sprite=4>|Marco_R", "<sprite=9>|Yuki", "<sprite=1>|TurboLena",
            "<sprite=6>|Diego77"};
        CodeBase::Data::UserGameData::UserName = "DriftKing";
        std::vector<CodeBase::Race::DriverProgress*> records;
        // Index i stands for place i + 1, and rival advances only when a name is used. With place
        // 4 of 5, the first three rivals finish 1 to 3, the player takes 4 and the last rival 5.
        for (int i = 0, rival = 0; i < racers; ++i) {
            auto& record = rig->world.CreateObject("Car")->AddComponent<CodeBase::Race::DriverProgress>();
            const bool player = i + 1 == place;
            if (!player)
                record.SetPresetName(rivals[rival++]);
            record.Initialize(player);
            record.SetFinishPlace(i + 1);
            records.push_back(&record);
        }
        // Result and table are both handed over before the test enters the win screen.
        win->SetWon(won);
        win->SetFinishTable(place, records);
    }

    void ExpectFrame(const std::string& golden)
    {
        // Two more frames are drawn before the pixels are read, so a test that ran 30 frames is
        // compared after 32.
        rig->Frame(2);
        Engine::Testing::ExpectMatchesGoldenImage(gl->ReadPixels(), Width, Height, Golden(golden), {8, 0.004});
    }
    // The HUD a second and a half into a race: GO on screen, a fever of
    // three running, a third of the track behind.
    void RaceUnderWay()
    {
        hud->Enter();
        // Counts 3, 2, 1 with 20 frames for each; the zero that follows the loop ends the
        // countdown.
        for (int count = 3; count >= 1; --count) {
            hud->UpdateRaceTimer(count);
            rig->Frame(20);
        }
        hud->UpdateRaceTimer(0);
        hud->UpdateScores(1250, false);
        hud->StartFever(3);
        // Both values are sent thirty times without a frame in between; the 60 frames after the
        // loop then play out before the caller goes on.
        for (int i = 0; i < 30; ++i) {
            hud->ShowFeverProgress(0.65f);
            hud->SetRaceProgress(0.4f);
        }
        rig->Frame(60);
    }

    // Borrowed from the backend that the rig owns, so it is valid only while rig lives.
    Engine::GlRenderer* gl = nullptr;
    std::unique_ptr<Testing::ScreenRig> rig;
    CodeBase::Data::PlayerProgress progress;
    Testing::FakeGameProgress winProgress;
    Testing::FakeAdService ads;
    // This and the other raw screen pointers refer to components living in the rig's world; they
    // own nothing and are null until SetUp has run.
    InGameUI* hud = nullptr;
    HomeScreenState* home = nullptr;
    UIManager* ui = nullptr;
    CoinsCounter* coins = nullptr;
    LocationUnlockScreen* unlock = nullptr;
    Testing::FakePrivacy privacy;
    CodeBase::Testing::FakeStaticDataService staticData;
    // Initialized from progress, which therefore has to be declared above it.
    Testing::FakeLocationService location{progress};
    Engine::MemoryPreferenceStore preferences;
    std::unique_ptr<CodeBase::Logic::Track::Testing::WorldRoutines> routines;
    // Built on preferences and routines, and declared after both so that it is destroyed before
    // them.
    std::unique_ptr<Testing::FakeSoundService> sound;
    FailScreen* fail = nullptr;
    EndGameUI* win = nullptr;
};

TEST_F(ScreensOnScreen, TheHomeScreenInEnglishMatchesItsGoldenImage)
{
    home->Enter();
    rig->Frame(30);
    ExpectFrame("home_en");
}

TEST_F(ScreensOnScreen, TheHomeScreenInJapaneseMatchesItsGoldenImage)
{
    home->Enter();
    rig->Frame();
    // The language changes after the screen has been entered and drawn once in English, so this
    // image also covers the relabelling of a live screen. The other Japanese tests switch before
    // entering.
    rig->localization.Use("ja");
    rig->Frame(30);
    ExpectFrame("home_ja");
}

// The settings menu unfolded under its gear, music switched off.
TEST_F(ScreensOnScreen, TheSettingsMenuMatchesItsGoldenImage)
{
    home->Enter();
    rig->Frame();
    home->Settings.Get()->OnToggleClick();
    // Unfolding takes eight steps of 0.13, so the column has long come to rest after 30 frames.
    rig->Frame(30);
    ExpectFrame("settings_en");
}

// The unlock screen on the way to race 40, and in Japanese once it is reached.
TEST_F(ScreensOnScreen, TheLocationUnlockScreenInEnglishMatchesItsGoldenImage)
{
    // Set before Enter, so the screen opens with 17 as the level reached.
    progress.Location.Selected().Level = 17;
    home->Enter();
    home->Exit();
    unlock->Enter();
    rig->Frame(60);
    ExpectFrame("unlock_en");
}

TEST_F(ScreensOnScreen, TheLocationUnlockScreenReachedInJapaneseMatchesItsGoldenImage)
{
    progress.Location.Selected().Level = 40;
    rig->localization.Use("ja");
    home->Enter();
    home->Exit();
    unlock->Enter();
    rig->Frame(60);
    ExpectFrame("unlock_ja");
}

// The camera settings window with the first preset being edited.
TEST_F(ScreensOnScreen, TheCameraSettingsWindowMatchesItsGoldenImage)
{
    Testing::FakeSettingsService settings;
    // The templates go into staticData before a factory is built on it. The factory and its
    // services are locals that stay alive until the picture has been compared.
    Testing::MenuRig::UseGameTemplates(staticData);
    CodeBase::Infrastructure::AssetManagement::AssetProvider assets{rig->templates, rig->world};
    UIFactory factory{staticData, *routines, settings, rig->localization, assets};
    factory.Initialize(*rig->canvasObject);
    CameraSettingsScreen* camera = factory.CreateCameraSettingsScreen();
    ASSERT_NE(camera, nullptr);
    camera->Show();
    camera->Select(CodeBase::Data::CameraPresetType::Preset1);
    camera->_heightSlider.Get()->_slider.Get()->SetValue(16.0f);
    rig->Frame(60);
    ExpectFrame("camera_en");
}

// The HUD with two bonus lines stacked in the feed and "PERFECT!" popped.
TEST_F(ScreensOnScreen, TheRaceHudWithItsFeedAndAPopupMatchesItsGoldenImage)
{
    Testing::FakeSettingsService settings;
    Testing::MenuRig::UseGameTemplates(staticData);
    CodeBase::Infrastructure::AssetManagement::AssetProvider assets{rig->templates, rig->world};
    UIFactory factory{staticData, *routines, settings, rig->localization, assets};
    factory.Initialize(*rig->canvasObject);
    FeedScores scores;
    ScoresFeed feed(factory, scores, rig->localization);
    auto& messages = rig->world.CreateObject("Managers")->AddComponent<MessageManager>();
    messages.UIMessagesTransform = Engine::MakeHandle(rig->canvasObject);
    messages.SetTemplates([this](std::string_view path, Engine::Object& parent) {
        return rig->templates.Instantiate(rig->world, path, &parent);
    });
    messages.Construct(rig->localization);
    messages.Init();
    // The HUD keeps a pointer to a feed that is local to this test.
    hud->SetScoresFeed(&feed);
    RaceUnderWay();
    // Raised only once the race is under way, as the frames spent on the countdown would otherwise
    // use up part of each line's 4 s hold.
    scores.Added(CodeBase::Race::ScoresType::Elimination, 250);
    scores.Added(CodeBase::Race::ScoresType::Spin360, 100);
    messages.ShowLocalizedUIMessage(
        "race.perfect", Engine::Color{1.0f, 0.92f, 0.016f, 1.0f}, UiMessagePlacement::Top, 0.6f, 1.25f, 0.0f);
    rig->Frame(40);
    ExpectFrame("hud_feed_en");
    // The HUD outlives the local feed, so it has to let go of it before the feed is destroyed at
    // the end of the test.
    hud->SetScoresFeed(nullptr);
}

TEST_F(ScreensOnScreen, TheRaceHudInEnglishMatchesItsGoldenImage)
{
    RaceUnderWay();
    ExpectFrame("hud_en");
}

TEST_F(ScreensOnScreen, TheRaceHudInJapaneseMatchesItsGoldenImage)
{
    // Switched before the countdown starts, so the HUD runs through all of it in Japanese.
    rig->localization.Use("ja");
    RaceUnderWay();
    ExpectFrame("hud_ja");
}

// The fail screen with a video ready: restart and the skip offer.
TEST_F(ScreensOnScreen, TheFailScreenInEnglishMatchesItsGoldenImage)
{
    fail->Enter();
    rig->Frame(30);
    ExpectFrame("fail_en");
}

TEST_F(ScreensOnScreen, TheFailScreenInJapaneseMatchesItsGoldenImage)
{
    rig->localization.Use("ja");
    fail->Enter();
    rig->Frame(30);
    ExpectFrame("fail_ja");
}

// The win screen once its plain claim has come in under the doubling button.
TEST_F(ScreensOnScreen, TheWinScreenInEnglishMatchesItsGoldenImage)
{
    win->Enter();
    // The plain claim appears late, so this takes 150 frames where the fail screen needs 30. No
    // finish table has been handed over here.
    rig->Frame(150);
    ExpectFrame("win_en");
}

TEST_F(ScreensOnScreen, TheWinScreenInJapaneseMatchesItsGoldenImage)
{
    rig->localization.Use("ja");
    win->Enter();
    rig->Frame(150);
    ExpectFrame("win_ja");
}

// The finish table of a race won against three rivals, the claims under it.
TEST_F(ScreensOnScreen, TheFinishTableOfAWonRaceMatchesItsGoldenImage)
{
    // The player takes the first record and the first three rivals fill places 2 to 4.
    FinishTable(true, 1, 4);
    win->Enter();
    rig->Frame(150);
    ExpectFrame("win_table_en");
}

// Fourth of five: the player's place, the restart and the skip offer.
TEST_F(ScreensOnScreen, TheFinishTableOfARaceFinishedFourthMatchesItsGoldenImage)
{
    FinishTable(false, 4, 5);
    win->Enter();
    // A lost race offers restart and skip instead of the late claim, so the shorter run is enough.
    rig->Frame(30);
    ExpectFrame("win_table_lost_en");
}

TEST_F(ScreensOnScreen, TheFinishTableInJapaneseMatchesItsGoldenImage)
{
    rig->localization.Use("ja");
    // Second of three puts the player's row between two rivals.
    FinishTable(false, 2, 3);
    win->Enter();
    rig->Frame(30);
    ExpectFrame("win_table_lost_ja");
}

} // namespace
