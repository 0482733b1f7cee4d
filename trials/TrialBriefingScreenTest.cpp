/*
 * Checks the briefing against its real template, with a rig that scripts the stage, tasks and
 * localization and advances time in frames. The fixture constructs the screen, counts starts and
 * selects a stage; each test then sets tasks, enters the screen and reads the authored parts. The
 * timing tests step to moments just before and just after a duration ends, so they depend on the
 * screen's default durations and on 60 frames per second.
 */
#include "trials/TrialBriefingScreen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "trials/testing/TrialScreensTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

constexpr int FramesPerSecond = 60;

// The briefing from its template over a scripted stage; OK's starts counted.
class TrialBriefingFlow : public ::testing::Test {
protected:
    // Index 1 is raced, so the stage line should read number 2; a screen that printed the bare
    // index would be caught.
    void SetUp() override
    {
        screen = rig.ui.Build("UI/Screen/TrialBriefingScreen")->GetComponent<TrialBriefingScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Construct(rig.trials, rig.ui.localization, rig.assets);
        screen->SetStart([this] { ++starts; });
        rig.RaceStage(1);
    }
    // Rounds instead of truncating, so that float error cannot lose a frame: 0.1 s is 6 frames.
    void Seconds(float seconds) { rig.ui.Frame(static_cast<int>(std::lround(seconds * FramesPerSecond))); }
    float WindowY() const { return screen->_window.Get()->AnchoredPosition().y; }
    std::string Tr(std::string_view key) const { return rig.ui.localization.Translate(key); }
    // Looks at the whole parent chain, so a part under an inactive parent counts as hidden, as
    // does a null one.
    static bool Shown(const Engine::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }

    TrialScreenRig rig;
    TrialBriefingScreen* screen = nullptr;
    int starts = 0;
};

TEST_F(TrialBriefingFlow, ItNamesTheTrialTheStageAndListsMainTasksThenTheDividerThenBonusTasks)
{
    // The bonus task is scripted in the middle, so the expected rows prove that the list moves it
    // behind the main tasks.
    rig.trials.tasks = {TaskIn(TrialTaskState::Pending, "DRIFT 300 M"),
        TaskIn(TrialTaskState::Pending, "SPIN TWICE", true), TaskIn(TrialTaskState::Pending, "FINISH FIRST")};
    screen->Enter();
    EXPECT_EQ(screen->_stage.Get()->GetText(), "STAGE 2");
    EXPECT_EQ(screen->_header.Get()->GetColor(), rig.TheTrial()._cardColor);
    EXPECT_EQ(screen->_tasksLabel.Get()->GetText(), Tr("trials.common.tasks"));

    const auto& rows = screen->_tasks.Get()->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Get()->_text.Get()->GetText(), "DRIFT 300 M");
    EXPECT_EQ(rows[1].Get()->_text.Get()->GetText(), "FINISH FIRST");
    EXPECT_EQ(rows[2].Get()->_text.Get()->GetText(), "BONUS: SPIN TWICE");
    Engine::Object* divider = screen->_tasks.Get()->_bonusDivider.Get();
    ASSERT_TRUE(divider && divider->ActiveInHierarchy());
    const auto& list = screen->_tasks.Get()->GetObject()->GetTransform();
    // The last child is the single bonus row, which puts the divider at count - 2.
    EXPECT_EQ(list.GetChild(list.ChildCount() - 2), &divider->GetTransform()) << "just before the bonus row";

    for (int i : {0, 1}) {
        const TrialTaskRow& row = *rows[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(row._fill.Get()->GetColor(), row._pendingFillColor);
        EXPECT_TRUE(Shown(row._check.Get()));
        EXPECT_FALSE(Shown(row._cross.Get()));
        EXPECT_FALSE(Shown(row._star.Get()));
    }
    const TrialTaskRow& bonus = *rows[2].Get();
    EXPECT_EQ(bonus._star.Get()->GetColor(), bonus._bonusPendingColor);
    EXPECT_FALSE(Shown(bonus._fill.Get()));
}

TEST_F(TrialBriefingFlow, OneTaskReadsTaskAndNoTasksHidesTheTile)
{
    rig.trials.tasks = {TaskIn(TrialTaskState::Pending, "DRIFT 300 M")};
    screen->Enter();
    EXPECT_EQ(screen->_tasksLabel.Get()->GetText(), Tr("trials.common.task"));
    EXPECT_FALSE(screen->_tasks.Get()->_bonusDivider.Get()->ActiveSelf()) << "no bonus, no divider";

    rig.trials.tasks.clear();
    // Entered again without an exit, so this also shows that a second entry replaces the earlier
    // rows and label.
    screen->Enter();
    EXPECT_FALSE(screen->_tasksTile.Get()->ActiveSelf());
    EXPECT_EQ(screen->_tasksLabel.Get()->GetText(), Tr("trials.common.tasks"));
    EXPECT_TRUE(screen->_tasks.Get()->Rows().empty());
}

class TrialBriefingDrop : public TrialBriefingFlow, public ::testing::WithParamInterface<float> { };

// 30 frames reach 0.5 s, short of the 0.55 s drop, and 6 more reach 0.6 s, past it. The hide is
// checked the same way at 0.2 s and 0.3 s, around its 0.25 s.
TEST_P(TrialBriefingDrop, TheWindowDropsWithAnOvershootAndLeavesUpwardsInRealTime)
{
    rig.ui.world.GetTime().timeScale = GetParam();
    const float shown = screen->ShownPosition().y;
    screen->Enter();
    EXPECT_FLOAT_EQ(WindowY(), shown + 1500.0f) << "starts from 1500 units above its place";

    float lowest = WindowY();
    for (int frame = 0; frame < 30; ++frame) { // to 0.5 s of real time
        rig.ui.Frame();
        lowest = std::min(lowest, WindowY());
    }
    EXPECT_LT(lowest, shown - 1.0f) << "overshoots its place";
    EXPECT_GT(std::abs(WindowY() - shown), 0.01f) << "still settling before 0.55 s of real time";
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(WindowY(), shown);
    EXPECT_FLOAT_EQ(screen->_dim.Get()->GetColor().a, 0.62f);

    screen->Exit();
    Seconds(0.2f);
    EXPECT_GT(WindowY(), shown) << "leaves upwards";
    EXPECT_TRUE(screen->GetObject()->ActiveSelf()) << "visible until 0.25 s of real time";
    Seconds(0.1f);
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TrialBriefingDrop, ::testing::Values(1.0f, 1.35f, 0.5f));

TEST_F(TrialBriefingFlow, EnteringDuringTheHideLeavesItFullyShown)
{
    screen->Enter();
    Seconds(1.0f);
    screen->Exit();
    // 0.1 s is inside the 0.25 s hide. The full second after the new entry outlasts both what was
    // left of that hide and the new drop, so a surviving hide would show up as an inactive screen.
    Seconds(0.1f);
    screen->Enter();
    Seconds(1.0f);
    EXPECT_TRUE(screen->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(WindowY(), screen->ShownPosition().y);
    EXPECT_TRUE(screen->_okButton.Get()->IsInteractable());
}

TEST_F(TrialBriefingFlow, OkStartsOneRaceAndNothingOnceTheHideHasBegun)
{
    screen->Enter();
    rig.ui.Frame();
    screen->_okButton.Get()->Press();
    EXPECT_EQ(starts, 1);
    // The counted start does not exit the screen by itself, so the test does it by hand. Press
    // follows at once, while the window is still sliding and the object is active.
    screen->Exit();
    screen->_okButton.Get()->Press();
    EXPECT_EQ(starts, 1);
}

TEST_F(TrialBriefingFlow, ALanguageChangeRewritesTheOpenBriefingOnly)
{
    std::string line = "DRIFT";
    // The task reads `line` by reference, so changing the variable changes its text without a new
    // task; the row follows only when the screen asks again.
    rig.trials.tasks = {std::make_shared<TrialTask>([&line] { return line; }, [&line] { return line; }, false)};
    screen->Enter();
    line = "DERRAPA";
    rig.ui.localization.LanguageChanged().Invoke();
    EXPECT_EQ(screen->_tasks.Get()->Rows()[0].Get()->_text.Get()->GetText(), "DERRAPA");

    screen->Exit();
    // Waits out the 0.25 s hide, since the screen ignores a language change only once it is
    // inactive.
    Seconds(0.5f);
    line = "DÉRAPE";
    rig.ui.localization.LanguageChanged().Invoke();
    EXPECT_EQ(screen->_tasks.Get()->Rows()[0].Get()->_text.Get()->GetText(), "DERRAPA") << "closed: unchanged";
    screen->Enter();
    EXPECT_EQ(screen->_tasks.Get()->Rows()[0].Get()->_text.Get()->GetText(), "DÉRAPE");
}

} // namespace
} // namespace CodeBase::Trials
