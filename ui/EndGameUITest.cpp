/*
 * Builds the finished-race screen from its template, hands it fake progress and ad services, and
 * checks what is shown and what is paid. The first fixture covers the claim buttons, the second
 * the finish table, restart and skip of a race with rivals. Both set the outcome before entering
 * the screen, then press buttons directly and advance time by frames. Payments are read from the
 * fake progress service, while `leads` and `restarts` count the callbacks given to the screen. A
 * video stays pending until a test completes it, so the moments before and after its reward can be
 * told apart.
 */
#include <gtest/gtest.h>

#include "core/UserGameData.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "race/DriverProgress.h"
#include "ui/EndGameUI.h"
#include "ui/LocalizedLabels.h"
#include "ui/testing/FakeRewardServices.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;

// The win screen from its template, with a race reward of 100 coins (175
// once the race-complete bonus of 75 is added).
class WinScreenClaims : public ::testing::Test {
protected:
    // The assertion is fatal, so a template without claim buttons ends the test here instead of
    // letting the accessors below dereference null.
    void SetUp() override
    {
        win = rig.Build("UI/Screen/WinScreen")->GetComponent<EndGameUI>();
        win->Construct(rig.localization, progress, ads, [this] { ++leads; });
        LocalizedLabels::Bind(*rig.canvasObject, rig.localization);
        claims = win->_claimButtons.Get();
        ASSERT_NE(claims, nullptr);
    }
    // The outcome has to be set before Enter, which decides from it whether there is anything to
    // claim.
    void Open(bool won = true)
    {
        win->SetWon(won);
        win->Enter();
        rig.Frame();
    }
    // Counts sixty frames to the second. The extra frame makes up for the truncation: 2.1f * 60
    // lands just under 126 and is cut to 125, so without it the wait would end a frame short.
    void Seconds(float seconds) { rig.Frame(static_cast<int>(seconds * 60.0f) + 1); }

    static Engine::Button& ButtonOf(Engine::Component& c) { return *c.GetObject()->GetComponent<Engine::Button>(); }
    static bool Shown(Engine::Component& c) { return c.GetObject()->ActiveInHierarchy(); }
    // A locked button is still shown, so tests that care whether a tap would work use this instead
    // of Shown.
    static bool Live(Engine::Component& c) { return Shown(c) && ButtonOf(c).IsInteractable(); }
    ClaimRewardButton& Single() { return *claims->_claimSingleButton.Get(); }
    ClaimRewardButton& Offline() { return *claims->_claimOfflineButton.Get(); }
    ClaimMultiplierRewardButton& Multiplier() { return *claims->_claimMultiplierButton.Get(); }
    static std::string TextOf(const Engine::Handle<Engine::Text>& text) { return text.Get()->GetText(); }

    Testing::ScreenRig rig;
    Testing::FakeGameProgress progress;
    Testing::FakeAdService ads;
    EndGameUI* win = nullptr;
    ClaimButtonsGroup* claims = nullptr;
    int leads = 0;
};

TEST_F(WinScreenClaims, AVideoReadyOffersTheDoubledRewardAndThePlainClaimOnlyAfterTheDelay)
{
    // The outcome defaults to won, so this visit adds the bonus at once, though the coins stay at
    // zero until a claim.
    Open();
    EXPECT_EQ(progress.bonusesAdded, 1);
    EXPECT_TRUE(Live(Multiplier()));
    EXPECT_EQ(TextOf(Multiplier()._rewardText), "+350");
    EXPECT_FALSE(Shown(Single()));
    EXPECT_FALSE(Shown(Offline()));
    EXPECT_FALSE(win->NextButton.Get()->GetObject()->ActiveSelf());

    // With the frame run by Open this makes 92 frames, about 1.53 seconds; the 37 of the next wait
    // bring it to 129, about 2.15. The plain claim must therefore appear between those two
    // moments.
    Seconds(1.5f);
    EXPECT_FALSE(Shown(Single()));
    Seconds(0.6f);
    EXPECT_TRUE(Live(Single()));
    EXPECT_EQ(TextOf(Single()._rewardText), "175 IS ENOUGH");
    EXPECT_EQ(progress.coins, 0) << "nothing is paid before a claim";
}

TEST_F(WinScreenClaims, NoVideoReadyOffersThePlainClaimAloneWithTheBareNumber)
{
    // Changed after Construct but before Enter, so the test also shows that the availability is
    // taken at entry and not fixed when the screen is constructed.
    ads.videoReady = false;
    Open();
    EXPECT_TRUE(Live(Offline()));
    EXPECT_EQ(TextOf(Offline()._rewardText), "175");
    EXPECT_FALSE(Shown(Multiplier()));
    // Waits well past the delay of the plain claim: with the offline button already offering the
    // same reward, a second plain button must not join it.
    Seconds(3.0f);
    EXPECT_FALSE(Shown(Single()));
}

TEST_F(WinScreenClaims, ADoubleTapOnThePlainClaimPaysOnceAndLeadsOnOnce)
{
    ads.videoReady = false;
    Open();
    ButtonOf(Offline()).Press();
    // No frame runs between the two presses, so the lock has to take effect inside the first one.
    // A lock applied on the next frame would pay 350 and lead on twice.
    ButtonOf(Offline()).Press();
    rig.Frame();
    EXPECT_EQ(progress.coins, 175);
    EXPECT_EQ(progress.claims, 1);
    EXPECT_EQ(leads, 1);
    EXPECT_TRUE(Shown(Offline())) << "a locked button stays on screen, greyed out";
    EXPECT_FALSE(Live(Offline()));
}

TEST_F(WinScreenClaims, AWatchedVideoPaysTheDoubledRewardOnce)
{
    Open();
    ButtonOf(Multiplier()).Press();
    ASSERT_EQ(ads.videosShown, std::vector<std::string>{"End_Level_Winnings"});
    EXPECT_FALSE(Live(Multiplier())) << "no second video while one plays";
    EXPECT_EQ(progress.coins, 0);
    // The reward arrives here and not at the press; until now the coins were still zero. The claim
    // then pays 2 x 175 = 350.
    ads.CompleteVideo();
    EXPECT_EQ(progress.coins, 350);
    EXPECT_EQ(leads, 1);
    // A video becoming ready normally revives the button, as the closed-video test shows, so this
    // checks that a finished claim outranks that event.
    ads.SetVideoReady(true);
    EXPECT_FALSE(Live(Multiplier())) << "a claimed reward is not offered again";
    Seconds(3.0f);
    EXPECT_FALSE(Shown(Single())) << "the plain claim never comes once a claim started";
    EXPECT_EQ(progress.claims, 1);
}

TEST_F(WinScreenClaims, APlainClaimWhileTheVideoPlaysIgnoresTheVideosLateReward)
{
    Open();
    ButtonOf(Multiplier()).Press();
    // The delay of the plain claim keeps running while the video is pending, which is what lets
    // both claims be under way in the same visit.
    Seconds(2.1f);
    ASSERT_TRUE(Live(Single()));
    ButtonOf(Single()).Press();
    // The pending reward still fires after the plain claim has paid. If it were honoured as well,
    // the coins would come to 175 + 350 = 525 and the screen would lead on twice.
    ads.CompleteVideo();
    EXPECT_EQ(progress.coins, 175);
    EXPECT_EQ(progress.claims, 1);
    EXPECT_EQ(leads, 1);
}

TEST_F(WinScreenClaims, AVideoClosedWithoutRewardLeavesTheButtonsToComeBack)
{
    Open();
    ButtonOf(Multiplier()).Press();
    ads.pendingReward = nullptr; // closed early: no reward
    // After an unrewarded video the button stays visible but locked. It takes the later change
    // back to ready to unlock it, and the delay of the plain claim is not held up meanwhile.
    ads.SetVideoReady(false);
    EXPECT_TRUE(Shown(Multiplier()));
    EXPECT_FALSE(Live(Multiplier()));
    Seconds(2.1f);
    EXPECT_TRUE(Live(Single())) << "the plain claim still comes after its delay";
    ads.SetVideoReady(true);
    EXPECT_TRUE(Live(Multiplier())) << "the next video brings the doubling back";
    EXPECT_EQ(progress.coins, 0);
}

// A lost race is left through the restart (see WinScreenFinishTable); a
// screen without one still leads on, paying nothing.
TEST_F(WinScreenClaims, AFinishedRaceThatWasNotWonPaysNothingAndLeadsOn)
{
    // Removes the restart so that the next-race button has to take over as the way out. While the
    // restart exists that button stays hidden, as the lost race in the finish table tests shows.
    rig.world.Destroy(win->_restartButton.Get()->GetObject());
    Open(false);
    EXPECT_FALSE(Shown(*claims));
    EXPECT_EQ(progress.bonusesAdded, 0);
    ASSERT_TRUE(Shown(*win->NextButton.Get()));
    ButtonOf(*win->NextButton.Get()).Press();
    EXPECT_EQ(leads, 1);
    EXPECT_EQ(progress.coins, 0);
}

TEST_F(WinScreenClaims, EveryVisitOffersItsClaimsAfresh)
{
    ads.videoReady = false;
    Open();
    ButtonOf(Offline()).Press();
    win->Exit();
    // A different amount shows that the reward is read again on the second visit: the total is 175
    // + 40 = 215, where a remembered amount would give 350. The claim lock of the first visit must
    // be lifted too.
    progress.reward = 40;
    Open();
    EXPECT_TRUE(Live(Offline()));
    ButtonOf(Offline()).Press();
    EXPECT_EQ(progress.coins, 175 + 40);
    EXPECT_EQ(leads, 2);
}

TEST_F(WinScreenClaims, AWonRaceFadesOutAsItLeavesAndALostOneGoesAtOnce)
{
    Open();
    Seconds(0.5f);
    win->Exit();
    EXPECT_TRUE(win->GetObject()->ActiveSelf()) << "fading out";
    EXPECT_FALSE(win->Content.Get()->BlocksRaycasts()) << "what follows takes the taps";
    // Each of these waits runs 13 frames, about 0.22 seconds. After the first the 0.35 second fade
    // is still under way; after both, at about 0.43 seconds, it has ended and the object is
    // switched off.
    Seconds(0.2f);
    EXPECT_LT(win->Content.Get()->Alpha(), 1.0f);
    Seconds(0.2f);
    EXPECT_FALSE(win->GetObject()->ActiveSelf());

    Open();
    win->Exit();
    Open();
    // Waits longer than a whole fade. Had the fade-out survived the second Enter, it would have
    // finished by now and switched the screen off.
    Seconds(0.5f);
    EXPECT_TRUE(win->GetObject()->ActiveSelf()) << "entered again while fading: the fade-out is dropped";
    EXPECT_FLOAT_EQ(win->Content.Get()->Alpha(), 1.0f);
    EXPECT_TRUE(win->Content.Get()->BlocksRaycasts());
    win->Exit();
    Open(false);
    // No frame runs after this Exit, so the check that follows fails if a lost race fades out as a
    // won one does.
    win->Exit();
    EXPECT_FALSE(win->GetObject()->ActiveSelf());
}

TEST_F(WinScreenClaims, ALanguageChangeRetranslatesThePlainClaim)
{
    Open();
    // Brings up the plain claim first, since its label mixes a translated phrase with the amount.
    // The new text must keep the 175 and not fall back to the bare phrase.
    Seconds(2.1f);
    rig.localization.Use("de");
    EXPECT_EQ(TextOf(Single()._rewardText), "175 REICHEN MIR");
}

// The win screen of a race with rivals: the racers' records, made on the
// world's objects as the race world makes them, and the row template built
// from the game's data.
class WinScreenFinishTable : public ::testing::Test {
protected:
    // The user name is global state that the player's row reads, so it is set before any table is
    // built. The last callback creates the rows: without it the table would have none to check.
    void SetUp() override
    {
        CodeBase::Data::UserGameData::UserName = "Ace";
        win = rig.Build("UI/Screen/WinScreen")->GetComponent<EndGameUI>();
        win->Construct(rig.localization, progress, ads, [this] { ++leads; }, [this] { ++restarts; },
            [this](std::string_view path, Engine::Object& parent) {
                return rig.templates.Instantiate(rig.world, path, &parent);
            });
        LocalizedLabels::Bind(*rig.canvasObject, rig.localization);
        table = win->MultiplayerFinish.Get();
        ASSERT_NE(table, nullptr);
        ASSERT_NE(win->_restartButton.Get(), nullptr);
        ASSERT_NE(win->_skipRaceDialog.Get(), nullptr);
    }
    // Clears the global name so that it does not leak into tests that run later in the same
    // process.
    void TearDown() override { CodeBase::Data::UserGameData::UserName.clear(); }

    // `count` racers in finishing order; the player's is at `playerIndex`.
    std::vector<CodeBase::Race::DriverProgress*> Racers(int count, int playerIndex)
    {
        // `count` must not exceed these five names, as the loop indexes the array without a check.
        static const char* const names[] = {"Nova", "Kite", "Rook", "Vex", "Juno"};
        std::vector<CodeBase::Race::DriverProgress*> racers;
        for (int i = 0; i < count; ++i) {
            // The record belongs to its car object in the rig's world; the returned vector only
            // points at it, and a pointer is no longer usable once that car is destroyed.
            auto& record = rig.world.CreateObject("Car")->AddComponent<CodeBase::Race::DriverProgress>();
            // The bar separates the sprite tag from the name, and the table shows a space in its
            // place: "<sprite=2>|Kite" is read back as "<sprite=2> Kite".
            record.SetPresetName(std::string("<sprite=2>|") + names[i]);
            record.Initialize(i == playerIndex);
            // Places count from 1, so the racer at index 0 finishes first. A test's `place` should
            // therefore be `playerIndex` + 1 to agree with the records.
            record.SetFinishPlace(i + 1);
            racers.push_back(&record);
        }
        return racers;
    }
    // Table and outcome are both handed over before Enter, because the rows are built from them as
    // the screen is entered.
    void Open(bool won, int place, const std::vector<CodeBase::Race::DriverProgress*>& racers)
    {
        win->SetWon(won);
        win->SetFinishTable(place, racers);
        win->Enter();
        rig.Frame();
    }
    // Leaves out blocks whose handle no longer resolves, so the size of the result counts rows
    // that still exist.
    std::vector<PlayerPlaceBlock*> Rows() const
    {
        std::vector<PlayerPlaceBlock*> rows;
        for (const auto& row : table->PlaceBlocks())
            if (row.Get())
                rows.push_back(row.Get());
        return rows;
    }
    static std::string TextOf(const Engine::Handle<Engine::Text>& text) { return text.Get()->GetText(); }
    static bool Shown(const Engine::Component& c) { return c.GetObject()->ActiveInHierarchy(); }
    // For authored objects that are not components. An unset or destroyed handle counts as not
    // shown, so a negative check alone does not prove that the object exists.
    static bool Shown(const Engine::Handle<Engine::Object>& o) { return o.Get() && o.Get()->ActiveInHierarchy(); }
    static Engine::Button& ButtonOf(Engine::Component& c) { return *c.GetObject()->GetComponent<Engine::Button>(); }
    static bool Live(Engine::Component& c) { return Shown(c) && ButtonOf(c).IsInteractable(); }
    // The row carries two name labels and switches on one of them. Both are checked, so a row with
    // both names visible does not pass as the player's.
    static bool Marked(const PlayerPlaceBlock& row)
    {
        return row.PlayerNameLabel.Get()->GetObject()->ActiveSelf()
            && !row.OpponentNameLabel.Get()->GetObject()->ActiveSelf();
    }

    Testing::ScreenRig rig;
    Testing::FakeGameProgress progress;
    Testing::FakeAdService ads;
    EndGameUI* win = nullptr;
    MultiplayerFinishBlock* table = nullptr;
    int leads = 0;
    int restarts = 0;
};

TEST_F(WinScreenFinishTable, AWinAgainstRivalsShowsTheTableAndTheClaimsWithoutARestart)
{
    Open(true, 1, Racers(3, 0));
    EXPECT_TRUE(Shown(*table));
    EXPECT_FALSE(Shown(win->LevelCompleted)) << "the table takes the completion message's place";
    EXPECT_NE(TextOf(table->MessageLabel).find("YOU WIN!"), std::string::npos);
    EXPECT_TRUE(Shown(table->CupIcon));
    EXPECT_TRUE(Shown(*win->_claimButtons.Get()));
    EXPECT_EQ(progress.bonusesAdded, 1);
    EXPECT_FALSE(Shown(*win->_restartButton.Get()));
    EXPECT_FALSE(Shown(*win->_skipRaceDialog.Get()));
    EXPECT_FALSE(Shown(*win->NextButton.Get()));

    // The player is at index 0, so the first row must carry the user name and the second the name
    // from the racer's preset.
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextOf(rows[0]->PlaceLabel), "1ST");
    EXPECT_EQ(TextOf(rows[1]->PlaceLabel), "2ND");
    EXPECT_EQ(TextOf(rows[2]->PlaceLabel), "3RD");
    EXPECT_TRUE(Marked(*rows[0]));
    EXPECT_EQ(TextOf(rows[0]->PlayerNameLabel), "Ace");
    EXPECT_FALSE(Marked(*rows[1]));
    EXPECT_EQ(TextOf(rows[1]->OpponentNameLabel), "<sprite=2> Kite");
    EXPECT_FALSE(rows[0]->_redLine.Get()->ActiveSelf());
}

TEST_F(WinScreenFinishTable, AFinishBehindARivalShowsThePlaceTheRestartAndTheSkipButNoClaims)
{
    Open(false, 2, Racers(4, 1));
    EXPECT_TRUE(Shown(*table));
    EXPECT_FALSE(Shown(*win->_claimButtons.Get()));
    EXPECT_EQ(progress.bonusesAdded, 0);
    EXPECT_FALSE(Shown(table->CupIcon));
    EXPECT_FALSE(Shown(*win->NextButton.Get()));
    const std::string message = TextOf(table->MessageLabel);
    EXPECT_NE(message.find("YOU FINISHED 2ND"), std::string::npos) << message;
    EXPECT_NE(message.find("BEAT THEM NEXT TIME!"), std::string::npos) << message;
    EXPECT_TRUE(Live(*win->_restartButton.Get()));
    EXPECT_TRUE(Shown(*win->_skipRaceDialog.Get()));
    // Read one frame after entering, so the offer has to be opaque from the start; a fade-in would
    // still be part of the way through.
    EXPECT_FLOAT_EQ(win->_skipRaceDialog.Get()->_canvasGroup.Get()->Alpha(), 1.0f);
    EXPECT_TRUE(Live(*win->_skipRaceButton.Get())) << "a video is ready: the skip is offered";

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(Marked(*rows[0]));
    EXPECT_TRUE(Marked(*rows[1])) << "the player's row is the second";
    EXPECT_EQ(TextOf(rows[3]->PlaceLabel), "4TH");
    // Two seconds without a tap: the screen must neither pay nor move on by itself.
    rig.Frame(120);
    EXPECT_EQ(progress.coins, 0) << "a lost race pays nothing";
    EXPECT_EQ(leads, 0);
}

TEST_F(WinScreenFinishTable, TheRestartRunsTheRaceEndAdOnceAndRestartsOnce)
{
    Open(false, 3, Racers(3, 2));
    ButtonOf(*win->_restartButton.Get()).Press();
    // Pressed again before a frame has run, so the first press must lock the button itself.
    // Otherwise the ad step and the restart would both run twice.
    ButtonOf(*win->_restartButton.Get()).Press();
    EXPECT_EQ(ads.raceEnds, 1);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(leads, 0) << "a restart is no claim";
    EXPECT_EQ(progress.skips, 0);
}

TEST_F(WinScreenFinishTable, AWatchedVideoSkipsTheLostRace)
{
    Open(false, 2, Racers(2, 1));
    ButtonOf(*win->_skipRaceButton.Get()).Press();
    ASSERT_EQ(ads.videosShown, std::vector<std::string>{"Skip_Level"});
    EXPECT_EQ(progress.skips, 0) << "nothing before the video's reward";
    // The reward goes to the progress service's skip and not to the restart callback, which is why
    // `restarts` has to stay at zero.
    ads.CompleteVideo();
    EXPECT_EQ(progress.skips, 1);
    EXPECT_EQ(restarts, 0);
}

TEST_F(WinScreenFinishTable, NoVideoReadyLeavesTheRestartAloneWithTheTable)
{
    ads.videoReady = false;
    Open(false, 2, Racers(3, 1));
    EXPECT_FALSE(Shown(*win->_skipRaceButton.Get()));
    EXPECT_TRUE(Live(*win->_restartButton.Get()));
}

TEST_F(WinScreenFinishTable, ASoloWinShowsTheCompletionMessageAndNoTable)
{
    // Shows a table first so that there is something to clear. Going straight to a solo race would
    // not reveal a table or rows left over from the previous visit.
    Open(true, 2, Racers(3, 1));
    win->Exit();
    win->SetWon(true);
    win->ClearFinishTable();
    win->Enter();
    rig.Frame();
    EXPECT_FALSE(Shown(*table));
    EXPECT_TRUE(Shown(win->LevelCompleted));
    EXPECT_NE(TextOf(win->MessageLabel).find("COMPLETED!"), std::string::npos);
    EXPECT_TRUE(Shown(*win->_claimButtons.Get()));
    EXPECT_FALSE(Shown(*win->_restartButton.Get()));
}

TEST_F(WinScreenFinishTable, FiveRacersDrawTheTableSmallerAndThePodiumRowsWider)
{
    // Takes the width from a fresh copy of the row template, so the expected widths follow the
    // template if it is redrawn.
    const float authored = rig.templates.Instantiate(rig.world, table->PlaceBlockPrefab)
                               ->GetComponent<Engine::RectTransform>()
                               ->SizeDelta()
                               .x;
    Open(true, 1, Racers(5, 0));
    EXPECT_FLOAT_EQ(table->TableTransform.Get()->GetTransform().LocalScale().x, 0.9f);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    // Width added by place: 115 for the winner, 20 less for each place down to 55 at the fourth,
    // and the same 55 for the fifth.
    const float gains[] = {115.0f, 95.0f, 75.0f, 55.0f, 55.0f};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(rows[i]->GetObject()->GetComponent<Engine::RectTransform>()->SizeDelta().x, authored + gains[i])
            << "row " << i;
    const Engine::Color fifth = rows[4]->PlaceBkg.Get()->GetColor();
    const Engine::Color last = rows[0]->PlaceColors.back();
    EXPECT_EQ(fifth.r, last.r) << "places past the authored colours take the last one";

    // Fewer racers on the second visit show that nothing carries over: the scale must return from
    // 0.9 to 1 and the five old rows must not be counted with the four new ones.
    win->Exit();
    Open(true, 1, Racers(4, 0));
    EXPECT_FLOAT_EQ(table->TableTransform.Get()->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(Rows().size(), 4u) << "every visit builds the table afresh";
}

TEST_F(WinScreenFinishTable, ALanguageChangeRetranslatesTheVerdictAndEveryPlace)
{
    Open(false, 2, Racers(3, 1));
    // No frame runs after the switch, so the texts must be rebuilt by the language event itself.
    // Both the sentence and the ordinal inside it change.
    rig.localization.Use("ja");
    const std::string message = TextOf(table->MessageLabel);
    EXPECT_NE(message.find("2位でゴール"), std::string::npos) << message;
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextOf(rows[0]->PlaceLabel), "1位");
    EXPECT_EQ(TextOf(rows[2]->PlaceLabel), "3位");
}

// Back from the replay the screen is entered again; the replay has marked
// every car as ended by then, and the table still reads as the race ended.
TEST_F(WinScreenFinishTable, ComingBackFromTheReplayShowsTheSameTable)
{
    auto racers = Racers(3, 2);
    Open(false, 3, racers);
    win->Exit();
    // Overwrites the stored places to prove that the table goes by the list order and the place it
    // was given. The screen is then entered without setting either again, so it must also keep
    // them across Exit.
    for (auto* record : racers)
        record->SetFinishPlace(30);
    win->Enter();
    rig.Frame();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(Marked(*rows[2]));
    EXPECT_EQ(TextOf(rows[0]->OpponentNameLabel), "<sprite=2> Nova");
    EXPECT_NE(TextOf(table->MessageLabel).find("3RD"), std::string::npos);
}

TEST_F(WinScreenFinishTable, ARecordGoneBeforeTheScreenOpensIsLeftOut)
{
    auto racers = Racers(3, 0);
    win->SetWon(true);
    win->SetFinishTable(1, racers);
    // Destroyed after the table was set but before it is read. The screen must notice that the
    // record is gone, and the two remaining racers still get their rows.
    rig.world.Destroy(racers[2]->GetObject());
    win->Enter();
    rig.Frame();
    EXPECT_EQ(Rows().size(), 2u);
}

} // namespace
