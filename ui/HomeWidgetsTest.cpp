/*
 * Checks the home screen's widgets on their real templates: the coins counter and its gain label,
 * the level map, the scores and the name input. A rig supplies progress, preferences, localization
 * and a clock that the tests advance by hand, so animations are checked at chosen moments. Those
 * times sit just before or after a step of the animation, so a changed duration or delay shows up
 * as a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/UserGameData.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/CoinsCounter.h"
#include "ui/CoinsGainLabel.h"
#include "ui/HomeScreenState.h"
#include "ui/LevelProgressBlock.h"
#include "ui/LevelProgressMap.h"
#include "ui/LocalizedLabels.h"
#include "ui/PlayerNameInput.h"
#include "ui/PlayerScores.h"
#include "ui/testing/MenuRig.h"

namespace {

using namespace CodeBase::UI;
using CodeBase::Data::LocationType;

class CoinsCounterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before Construct, so the counter starts at 100 and has nothing to count up.
        rig.progress.Money.Coins = 100;
        counter = rig.screens.Build("UI/CoinsCounter")->GetComponent<CoinsCounter>();
        counter->Construct(rig.progress);
        rig.screens.Frame();
    }
    std::string Shown() const { return counter->_coinsLabel.Get()->GetText(); }
    CoinsGainLabel& Gain() const { return *counter->_gainLabel.Get(); }

    Testing::MenuRig rig;
    CoinsCounter* counter = nullptr;
};

TEST_F(CoinsCounterTest, ABalanceChangeCountsUpToTheNewBalanceOverSevenTenthsOfASecond)
{
    EXPECT_EQ(Shown(), "100");
    EXPECT_FALSE(Gain().GetObject()->ActiveSelf());
    rig.progress.Money.AddCoins(50);
    // Half of the 0.7 s count, so the number must lie strictly between the old and new balance;
    // the next wait brings the total to 0.75 s, past the end.
    rig.Seconds(0.35f);
    EXPECT_GT(counter->DisplayedCoins(), 100);
    EXPECT_LT(counter->DisplayedCoins(), 150);
    rig.Seconds(0.4f);
    EXPECT_EQ(Shown(), "150");
}

TEST_F(CoinsCounterTest, ABonusGainIsHeldAfterTheCountAndItsCallbackRunsOnceAfterIt)
{
    int shown = 0;
    counter->ShowBonusGain(350, [&shown] { ++shown; });
    EXPECT_EQ(Gain()._text.Get()->GetText(), "+350");
    EXPECT_EQ(Gain()._text.Get()->GetColor(), CoinsGainLabel::BonusColor);
    // Changes the balance without starting the usual count, leaving the timing to the call below:
    // a wait of 1.8 s and a count of 0.9 s, done at 2.7 s.
    rig.progress.Money.AddCoinsSilent(350);
    counter->UpdateCounterSmooth(0.9f, 1.8f);
    rig.Seconds(1.0f);
    EXPECT_EQ(Shown(), "100"); // the count waits for the coins to arrive
    rig.Seconds(1.75f);
    EXPECT_EQ(Shown(), "450");
    EXPECT_EQ(shown, 0);
    // The clock goes from 2.75 s to 3.2 s, so the full number stays up for a moment before the
    // callback runs.
    rig.Seconds(0.45f);
    EXPECT_EQ(shown, 1);
    rig.Seconds(0.4f);
    EXPECT_FALSE(Gain().GetObject()->ActiveSelf());
    // A later count must not run the callback of the finished bonus again.
    counter->UpdateCounterSmooth(0.1f, 0.0f);
    rig.Seconds(1.0f);
    EXPECT_EQ(shown, 1);
}

TEST_F(CoinsCounterTest, AGainDuringACountRestartsItFromTheNumberShown)
{
    rig.progress.Money.AddCoins(100);
    rig.Seconds(0.35f);
    const int midway = counter->DisplayedCoins();
    // The target moves from 200 to 250 in mid-count. The restarted count must begin at the number
    // shown, not fall back to 100.
    rig.progress.Money.AddCoinsSilent(50);
    counter->ShowGain(50);
    EXPECT_EQ(Gain()._text.Get()->GetText(), "+50");
    rig.screens.Frame();
    EXPECT_GE(counter->DisplayedCoins(), midway);
    rig.Seconds(0.7f);
    EXPECT_EQ(Shown(), "250");
}

TEST(CoinsGainLabelTest, TheBonusLookIsGoldAndFortyPercentLarger)
{
    // 35 x 1.4 = 49 and 45 x 1.4 = 63.
    for (const auto& [plain, bonus] : {std::pair{35, 49}, std::pair{45, 63}}) {
        Testing::ScreenRig screens;
        auto* counter = screens.Build("UI/CoinsCounter")->GetComponent<CoinsCounter>();
        CoinsGainLabel& gain = *counter->_gainLabel.Get();
        // Has to precede Initialize, which takes the label's current size as the plain one.
        gain._text.Get()->SetFontSize(plain);
        gain.Initialize();
        gain.ShowBonus(10);
        EXPECT_EQ(gain._text.Get()->FontSize(), bonus) << "plain size " << plain;
        // A plain gain after a bonus must return to the plain size, so the enlargement does not
        // build up.
        gain.Show(10);
        EXPECT_EQ(gain._text.Get()->FontSize(), plain);
    }
}

// The level map of the home screen's template.
class LevelMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name is static and outlives a test, so it is set anew for each one.
        CodeBase::Data::UserGameData::UserName = "Player 1";
        home = rig.screens.Build("UI/Screen/HomeScreen")->GetComponent<HomeScreenState>();
        map = home->LevelMap.Get();
        ASSERT_NE(map, nullptr);
    }
    void Construct(LocationType location, int level)
    {
        // A fresh record starts in SkyCity; the port has to be unlocked before it is selected.
        rig.progress.Location = CodeBase::Data::LocationProgress::Create(level);
        if (location == LocationType::Port) {
            rig.progress.Location.UnlockLocation(LocationType::Port, level);
            rig.progress.Location.SetCurrent(LocationType::Port);
        }
        // The map creates blocks through this factory, which lets it swap the fifth block between
        // the bonus and the regular kind.
        map->Construct(rig.progress, rig.screens.localization,
            [this](std::string_view path, Engine::Object& parent) {
                return rig.screens.templates.Instantiate(rig.screens.world, path, &parent);
            });
    }
    void SetLevel(int level) { rig.progress.Location.Selected().Level = level; }
    std::string Number(int id) const
    {
        auto* block = dynamic_cast<LevelBlockRegular*>(map->Block(id));
        return block ? block->_levelLabel.Get()->GetText() : "(bonus)";
    }
    float Fill() const { return map->_progressFill.Get()->FillAmount(); }
    // Returns -1 for no framed block, the id for exactly one, and 99 for several, which cannot be
    // mistaken for an id from 0 to 4.
    int Framed() const
    {
        int framed = -1;
        for (int id = 0; id < LevelProgressMap::BlocksCount; ++id)
            if (map->Block(id)->IsFramed())
                framed = framed == -1 ? id : 99;
        return framed;
    }

    Testing::MenuRig rig;
    HomeScreenState* home = nullptr;
    LevelProgressMap* map = nullptr;
};

TEST_F(LevelMapTest, TheFirstShowInSkyCityEndsOnTheBonusBlockAndFramesTheFirstLevel)
{
    Construct(LocationType::SkyCity, 1);
    EXPECT_FALSE(map->GetObject()->ActiveSelf());
    map->Show();
    EXPECT_TRUE(map->GetObject()->ActiveSelf());
    EXPECT_NE(dynamic_cast<LevelBlockBonus*>(map->Block(4)), nullptr);
    // Joins the four labels into one string, so a single comparison checks both numbers and order.
    EXPECT_EQ(Number(0) + Number(1) + Number(2) + Number(3), "1234");
    EXPECT_EQ(Framed(), 0);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    // The map slides in; by 0.4 s it must have reached its resting position.
    rig.Seconds(0.4f);
    EXPECT_FLOAT_EQ(map->GetComponent<Engine::RectTransform>()->AnchoredPosition().y, -143.0f);
}

TEST_F(LevelMapTest, InThePortTheFifthBlockIsARegularBlockWithItsNumber)
{
    Construct(LocationType::Port, 13);
    map->Show();
    // Blocks show levels in groups of five: level 13 belongs to 11 to 15 and is the third, at
    // index 2.
    EXPECT_EQ(Number(0), "11");
    EXPECT_EQ(Number(4), "15");
    EXPECT_EQ(Framed(), 2);
    EXPECT_FLOAT_EQ(Fill(), map->FillOf(2));
}

TEST_F(LevelMapTest, AWonLevelPunchesItsBlockThenRunsTheLineOnAndSelectsTheNext)
{
    Construct(LocationType::SkyCity, 7);
    map->Show();
    // Level 7 is the second of the group 6 to 10. Winning it moves to index 2 in the same group,
    // which is the case that animates.
    EXPECT_EQ(Framed(), 1);
    SetLevel(8);
    map->Show();
    EXPECT_EQ(Framed(), 1); // the won block keeps its frame until it punches
    EXPECT_FLOAT_EQ(Fill(), map->FillOf(1));
    rig.Seconds(0.75f);
    // At 0.75 s the won block is in its punch: its frame is gone, its scale is off 1, and the next
    // block is not framed yet.
    EXPECT_EQ(Framed(), -1);
    EXPECT_NE(map->Block(1)->GetTransform().LocalScale().x, 1.0f);
    rig.Seconds(0.5f);
    EXPECT_FLOAT_EQ(Fill(), map->FillOf(1)); // the line waits 1.4 s
    // Now at 2.05 s, past the line's wait and its run, so the next block is selected.
    rig.Seconds(0.8f);
    EXPECT_FLOAT_EQ(Fill(), map->FillOf(2));
    EXPECT_EQ(Framed(), 2);
    EXPECT_EQ(Number(0), "6");
}

TEST_F(LevelMapTest, ANewGroupALossAndALocationSwitchShowTheStateWithoutAnimation)
{
    Construct(LocationType::SkyCity, 10);
    map->Show();
    // Level 10 is the last of its group and 11 the first of the next, so there is no neighbouring
    // block for the line to run to.
    SetLevel(11); // a new group of five begins
    map->Show();
    EXPECT_EQ(Number(0), "11");
    EXPECT_EQ(Framed(), 0);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    map->Show(); // a loss: the same level again
    // Longer than the whole win sequence, so a punch started by mistake would have shown or
    // finished by now.
    rig.Seconds(2.5f);
    EXPECT_EQ(Framed(), 0);
    EXPECT_FLOAT_EQ(map->Block(0)->GetTransform().LocalScale().x, 1.0f);

    // Kept to prove that the location switch replaces the fifth block rather than relabelling it.
    LevelProgressBlock* bonus = map->Block(4);
    rig.progress.Location.UnlockLocation(LocationType::Port, 3);
    rig.progress.Location.SetCurrent(LocationType::Port);
    map->Show();
    EXPECT_NE(map->Block(4), bonus);
    EXPECT_EQ(Number(4), "5");
    EXPECT_EQ(Framed(), 2);
}

TEST_F(LevelMapTest, TheHomeScreenShowsTheScoresAndTheBestScoreInTheCurrentLanguage)
{
    Construct(LocationType::SkyCity, 3);
    rig.progress.Scores = 1250;
    rig.progress.BestScores = 4820;
    PlayerScores& scores = *home->Scores.Get();
    // The home screen shows the scores but does not construct them, so the test does.
    scores.Construct(rig.progress, rig.screens.localization);
    home->Construct(rig.progress, rig.screens.localization, {});
    home->Enter();
    EXPECT_EQ(scores._currentScoresLabel.Get()->GetText(), "1250");
    EXPECT_EQ(scores._bestScoresLabel.Get()->GetText(), "BEST 4820");
    rig.screens.localization.Use("de");
    EXPECT_NE(scores._bestScoresLabel.Get()->GetText(), "BEST 4820");
    // The German wording is left open; the text must differ from the English one and still contain
    // the number.
    EXPECT_NE(scores._bestScoresLabel.Get()->GetText().find("4820"), std::string::npos);
    home->Exit();
    EXPECT_FALSE(scores.GetObject()->ActiveSelf());
}

TEST_F(LevelMapTest, TheNameInputKeepsOnlyAPlainNameOfTheRecordsLengthAndFlushesIt)
{
    PlayerNameInput& name = *home->NameInput.Get();
    name.Construct(rig.preferences);
    auto* field = name.GetComponent<Engine::InputField>();
    home->GetObject()->SetActive(true); // the home screen's template starts hidden
    rig.screens.Frame();
    EXPECT_EQ(field->GetText(), "Player 1");
    EXPECT_EQ(field->CharacterLimit(), static_cast<int>(CodeBase::Data::UserGameData::MaxNameLength));

    // Mixes leading blanks, markup, a separator, a control character and too much length. The
    // blank after \x07 ends the hex escape; without it the D would be read as another hex digit.
    name.OnEndEdit("  <color=red>Ace|</color>\x07 Drifter of the Skies");
    const std::string stored = rig.preferences.GetString("un");
    EXPECT_EQ(stored, CodeBase::Data::UserGameData::UserName);
    EXPECT_EQ(stored.find_first_of("<>|\x07"), std::string::npos);
    EXPECT_LE(stored.size(), CodeBase::Data::UserGameData::MaxNameLength);
    EXPECT_EQ(field->GetText(), stored);
    // One finished edit writes to storage once; constructing and showing the field must not flush.
    EXPECT_EQ(rig.preferences.FlushCount(), 1);
}

} // namespace
