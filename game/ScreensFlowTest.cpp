#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "game/testing/TestTrackData.h"
#include "garage/GiftScreen.h"
#include "ui/HomeScreenState.h"
#include "core/IGameProgressService.h"
#include "core/IPersistentProgressService.h"
#include "platform/IAdService.h"
#include "ui/EndGameUI.h"
#include "ui/SkipRaceButton.h"
#include "ui/FailScreen.h"
#include "ui/InGameUI.h"

namespace {

using CodeBase::Testing::GameRig;

// Presses and releases the pointer over an object's rectangle.
// The development test track raced by `drivers` cars.
std::filesystem::path TestTrackFolder(int drivers)
{
    return CodeBase::Testing::ProcessTestTrackData(SKYPORT_DATA_DIR, "screensflow", drivers);
}

// A race against two rivals, from the booted game's race behind the home
// screen up to its result screen: `rivalsAhead` rivals cross the line before
// the player does.
CodeBase::UI::EndGameUI& FinishAgainstRivals(GameRig& rig, int rivalsAhead)
{
    Managers::World()->StartRace(false, false);
    for (int rival = 1; rival <= rivalsAhead; ++rival)
        Managers::World()->OnFinish(rival);
    Managers::World()->OnFinish(0);
    EXPECT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::EndGameUI>(); }, 900));
    rig.RunUntil([] { return false; }, 30); // faded in
    return *Managers::UI()->Screen<CodeBase::UI::EndGameUI>();
}

// The texts drawn on a control and its children, joined.
std::string TextsOf(const Engine::Object& object)
{
    std::string texts;
    for (const Engine::Text* text : object.GetComponentsInChildren<Engine::Text>(true))
        texts += text->GetText() + "|";
    return texts;
}

int RowOfThePlayer(const CodeBase::UI::MultiplayerFinishBlock& table)
{
    const auto& rows = table.PlaceBlocks();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Get() && rows[i].Get()->PlayerNameLabel.Get()->GetObject()->ActiveSelf())
            return static_cast<int>(i);
    return -1;
}

// A player's first click: the home screen's play button starts the race,
// and the race HUD takes over with its steering control switched on.
TEST(HomeScreenPlay, ClickingPlayStartsTheRaceUnderTheHud)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
    rig.RunUntil([] { return false; }, 5); // laid out

    CodeBase::UI::HomeScreenState& home = *Managers::UI()->HomeScreen();
    rig.Tap(*home.PlayButton.Get()->GetObject(), 0);

    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::InGameUI>(); }, 10));
    EXPECT_FALSE(home.GetObject()->ActiveSelf());
    EXPECT_TRUE(rig.RunUntil([] { return Managers::Input()->IsActive(); }, 60));
}

// After a fall the fail screen shows; its restart goes through the game
// loop back to the home screen with the same race built again.
TEST(FailScreenRestart, AFallShowsTheFailScreenAndRestartLeadsHome)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    Managers::World()->StartRace(false, false);
    const int level = rig.Service<CodeBase::Race::IGameProgressService>().RaceLevel();
    Managers::World()->OnLose(0);
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::FailScreen>(); }, 120));
    CodeBase::UI::FailScreen& fail = *Managers::UI()->Screen<CodeBase::UI::FailScreen>();
    rig.RunUntil([] { return false; }, 30); // faded in
    EXPECT_NE(TextsOf(*fail._restartButton.Get()->GetObject()).find("TRY AGAIN"), std::string::npos)
        << "the screen's labels are translated";
    rig.Tap(*fail._restartButton.Get()->GetObject(), 0);
    EXPECT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
    EXPECT_FALSE(fail.GetObject()->ActiveSelf());
    EXPECT_EQ(rig.Service<CodeBase::Race::IGameProgressService>().RaceLevel(), level);
}

// The fail screen's skip: a rewarded video watched to its end, then the
// next level's race is built and the home screen offers it.
TEST(FailScreenSkip, AWatchedVideoSkipsToTheNextLevel)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    auto& ads = rig.Service<CodeBase::Platform::IAdService>();
    ASSERT_TRUE(rig.RunUntil([&] { return ads.IsRewardedVideoReady(); }, 600)) << "the ad stand-in loads a video";
    Managers::World()->StartRace(false, false);
    const int level = rig.Service<CodeBase::Race::IGameProgressService>().RaceLevel();
    Managers::World()->OnLose(0);
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::FailScreen>(); }, 120));
    CodeBase::UI::FailScreen& fail = *Managers::UI()->Screen<CodeBase::UI::FailScreen>();
    rig.RunUntil([] { return false; }, 30); // faded in
    CodeBase::UI::SkipRaceButton& skip = *fail._skipRaceButton.Get();
    ASSERT_TRUE(skip.GetObject()->ActiveInHierarchy()) << "the ad stand-in has a video ready";
    rig.Tap(*skip.GetObject(), 0);
    EXPECT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 600));
    EXPECT_FALSE(fail.GetObject()->ActiveSelf());
    EXPECT_EQ(rig.Service<CodeBase::Race::IGameProgressService>().RaceLevel(), level + 1);
}

// A won race shows the win screen; its plain claim pays the reward into the
// save and leads through the gift progress back to the home screen with the
// next race built.
TEST(WinScreenClaim, AFinishShowsTheWinScreenAndItsClaimPaysAndLeadsHome)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    Managers::World()->StartRace(false, false);
    Managers::World()->OnFinish(0);
    // After the finish's slow motion and its delay in game time.
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::EndGameUI>(); }, 900));
    CodeBase::UI::EndGameUI& win = *Managers::UI()->Screen<CodeBase::UI::EndGameUI>();
    EXPECT_NE(win.MessageLabel.Get()->GetText().find("COMPLETED!"), std::string::npos);
    EXPECT_FALSE(win.NextButton.Get()->GetObject()->ActiveSelf());
    auto& race = rig.Service<CodeBase::Race::IGameProgressService>();
    const int reward = race.CoinsReward();
    EXPECT_GT(reward, 0) << "the race-complete bonus is in the reward";
    auto& saved = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>();
    const int coinsBefore = saved.Progress().Money.Coins;
    // The plain claim: at once without a video, after its delay beside one.
    CodeBase::UI::ClaimButtonsGroup& claims = *win._claimButtons.Get();
    CodeBase::UI::ClaimRewardButton* plain = nullptr;
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            for (auto* button : {claims._claimOfflineButton.Get(), claims._claimSingleButton.Get()})
                if (button->GetObject()->ActiveInHierarchy())
                    plain = button;
            return plain != nullptr;
        },
        600));
    rig.RunUntil([] { return false; }, 30); // faded in
    rig.Tap(*plain->GetObject(), 0);
    rig.Tap(*plain->GetObject(), 0);
    // A gift car is still locked: the gift screen comes first, and its way
    // back leads home.
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::Garage::GiftScreen>(); }, 240));
    CodeBase::Garage::BackToMenuButton& back = *Managers::UI()->Screen<CodeBase::Garage::GiftScreen>()->_backToMenuButton.Get();
    ASSERT_TRUE(rig.RunUntil([&] { return back.GetObject()->ActiveInHierarchy(); }, 600));
    rig.RunUntil([] { return false; }, 30); // faded in
    rig.Tap(*back.GetObject(), 0);
    EXPECT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 240));
    EXPECT_FALSE(win.GetObject()->ActiveSelf());
    EXPECT_EQ(saved.Progress().Money.Coins, coinsBefore + reward) << "paid once, however many taps";
}

// A win against rivals: the finish table with the player on top, the claims
// under it and no restart.
TEST(WinScreenTable, AWinAgainstRivalsShowsTheTableOverTheClaims)
{
    GameRig rig({}, TestTrackFolder(3));
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    CodeBase::UI::EndGameUI& win = FinishAgainstRivals(rig, 0);
    CodeBase::UI::MultiplayerFinishBlock& table = *win.MultiplayerFinish.Get();
    ASSERT_TRUE(table.GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(win.LevelCompleted.Get()->ActiveSelf());
    EXPECT_EQ(table.PlaceBlocks().size(), 3u);
    EXPECT_EQ(RowOfThePlayer(table), 0);
    EXPECT_TRUE(win._claimButtons.Get()->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(win._restartButton.Get()->GetObject()->ActiveInHierarchy());
}

// Second behind a rival: the table marks the player's row, no claim is
// offered, and the restart builds the same race again.
TEST(WinScreenTable, AFinishBehindARivalOffersTheRestartOfTheSameRace)
{
    GameRig rig({}, TestTrackFolder(3));
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    auto& race = rig.Service<CodeBase::Race::IGameProgressService>();
    CodeBase::UI::EndGameUI& win = FinishAgainstRivals(rig, 1);
    const int level = race.RaceLevel();
    CodeBase::UI::MultiplayerFinishBlock& table = *win.MultiplayerFinish.Get();
    ASSERT_TRUE(table.GetObject()->ActiveInHierarchy());
    EXPECT_EQ(RowOfThePlayer(table), 1);
    EXPECT_NE(table.MessageLabel.Get()->GetText().find("2ND"), std::string::npos);
    EXPECT_FALSE(win._claimButtons.Get()->GetObject()->ActiveInHierarchy());
    ASSERT_TRUE(win._restartButton.Get()->GetObject()->ActiveInHierarchy());
    EXPECT_NE(TextsOf(*win._restartButton.Get()->GetObject()).find("TRY AGAIN"), std::string::npos)
        << "the screen's labels are translated";
    EXPECT_NE(TextsOf(*win._skipRaceButton.Get()->GetObject()).find("SKIP RACE"), std::string::npos);
    rig.Tap(*win._restartButton.Get()->GetObject(), 0);
    EXPECT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 240));
    EXPECT_FALSE(win.GetObject()->ActiveSelf());
    EXPECT_EQ(race.RaceLevel(), level);
}

// Second behind a rival, skipped after a video: the next level's race.
TEST(WinScreenTable, AFinishBehindARivalCanBeSkippedAfterAVideo)
{
    GameRig rig({}, TestTrackFolder(3));
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    auto& ads = rig.Service<CodeBase::Platform::IAdService>();
    auto& race = rig.Service<CodeBase::Race::IGameProgressService>();
    ASSERT_TRUE(rig.RunUntil([&] { return ads.IsRewardedVideoReady(); }, 600)) << "the ad stand-in loads a video";
    CodeBase::UI::EndGameUI& win = FinishAgainstRivals(rig, 1);
    const int level = race.RaceLevel();
    CodeBase::UI::SkipRaceButton& skip = *win._skipRaceButton.Get();
    ASSERT_TRUE(skip.GetObject()->ActiveInHierarchy()) << "the ad stand-in has a video ready";
    rig.Tap(*skip.GetObject(), 0);
    EXPECT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 600));
    EXPECT_EQ(race.RaceLevel(), level + 1);
}

} // namespace
