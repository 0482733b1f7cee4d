/*
 * Drives the real panel and row templates through whole animations, stepping frames by hand and
 * reading positions, scales and alphas from the scene. Each test starts from a freshly created,
 * hidden panel and two pending tasks, changes the tasks or the panel, then advances time. The
 * waits are chosen against the default durations in the headers, so changing those defaults can
 * break the tests.
 */
#include "trials/TrialTaskPanel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "trials/testing/TrialScreensTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

// The side panel from its template over scripted tasks at 60 frames a second.
class TrialTaskSidePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel = &TrialTaskPanel::Create(rig.assets, rig.ui.canvasObject);
        zone = TaskIn(TrialTaskState::Pending, "DRIFT ZONE 1");
        spin = TaskIn(TrialTaskState::Pending, "360 SPIN");
        tasks = {zone, spin};
    }
    // Rounds to whole frames: 0.15 s is 9 frames and 0.5 s is 30.
    void Seconds(float s) { rig.ui.Frame(static_cast<int>(std::lround(s * 60.0f))); }
    TrialTaskPanelRow& Row(std::size_t i) const { return *panel->Rows().at(i).Get(); }
    float BodyX() const { return panel->_body.Get()->AnchoredPosition().x; }
    static float ScaleOf(const Engine::Component* c) { return c->GetObject()->GetTransform().LocalScale().x; }

    TrialScreenRig rig;
    TrialTaskPanel* panel = nullptr;
    std::shared_ptr<TrialTask> zone;
    std::shared_ptr<TrialTask> spin;
    TrialTasks tasks;
};

TEST_F(TrialTaskSidePanel, ItSlidesInFromTheLeftWithFaintPendingRows)
{
    const float shown = panel->ShownPosition().x;
    EXPECT_FLOAT_EQ(BodyX(), shown - 480.0f);
    panel->Show(tasks);
    ASSERT_EQ(panel->Rows().size(), 2u);
    EXPECT_FLOAT_EQ(Row(0)._group.Get()->Alpha(), 0.45f);
    EXPECT_EQ(Row(1)._text.Get()->GetText(), "360 SPIN");
    // Longer than the 0.45 s slide with its zero delay, so position and alpha have reached their
    // exact ends.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(BodyX(), shown);
    EXPECT_FLOAT_EQ(panel->_group.Get()->Alpha(), 1.0f);
}

TEST_F(TrialTaskSidePanel, RowsSpringAsTheirTasksStartAndFinish)
{
    panel->Show(tasks);
    zone->Activate();
    float peak = 1.0f;
    // 24 frames are 0.4 s, the whole spring. The peak is sampled once a frame and can fall just
    // beside the true top, hence the tolerance of 0.01 below.
    for (int frame = 0; frame < 24; ++frame) {
        rig.ui.Frame();
        peak = std::max(peak, ScaleOf(Row(0)._body.Get()));
    }
    EXPECT_NEAR(peak, 1.08f, 0.01f);
    EXPECT_FLOAT_EQ(Row(0)._group.Get()->Alpha(), 1.0f);

    zone->Complete();
    peak = 1.0f;
    for (int frame = 0; frame < 24; ++frame) {
        rig.ui.Frame();
        peak = std::max(peak, ScaleOf(Row(0)._body.Get()));
    }
    EXPECT_NEAR(peak, 1.18f, 0.01f);
    EXPECT_FLOAT_EQ(ScaleOf(Row(0)._mark.Get()), 1.0f);
    EXPECT_EQ(Row(0)._disc.Get()->GetColor(), Row(0)._doneColor);
    EXPECT_FALSE(Row(0)._ringRoot.Get()->ActiveSelf());

    spin->Fail();
    // Checked before any frame has run: a failure must not wait for a tween.
    EXPECT_FLOAT_EQ(ScaleOf(Row(1)._cross.Get()), 1.0f) << "at once";
    EXPECT_FLOAT_EQ(ScaleOf(Row(1)._disc.Get()), 1.0f);
    EXPECT_EQ(Row(1)._disc.Get()->GetColor(), Row(1)._failedColor);
    float widest = 0.0f;
    for (int frame = 0; frame < 24; ++frame) {
        rig.ui.Frame();
        widest = std::max(widest, std::abs(Row(1)._body.Get()->AnchoredPosition().x));
    }
    // Only a lower bound, well under the shake strength of 12, because frames need not fall on the
    // widest swing.
    EXPECT_GT(widest, 2.0f);
}

TEST_F(TrialTaskSidePanel, AValueThatChangesAloneIsRewrittenOnTheNextFrame)
{
    panel->Show(tasks);
    EXPECT_FALSE(Row(0)._value.Get()->GetObject()->ActiveSelf()) << "no value yet";
    // Changes the value while the task stays Pending, so the label can follow only through the
    // row's Update.
    zone->UpdateValue("1/3");
    rig.ui.Frame();
    EXPECT_EQ(Row(0)._value.Get()->GetText(), "1/3");
    EXPECT_TRUE(Row(0)._value.Get()->GetObject()->ActiveSelf());
}

TEST_F(TrialTaskSidePanel, HidingDuringTheSlideInReversesAndShowingDuringTheSlideOutKeepsTheNewRows)
{
    const float shown = panel->ShownPosition().x;
    panel->Show(tasks);
    Seconds(0.15f);
    const float midway = BodyX();
    panel->Hide();
    rig.ui.Frame();
    // The slide-out eases with InBack, which first moves a little away from its target, so the
    // body may pass midway to the right before it turns.
    EXPECT_LT(BodyX(), midway + 60.0f) << "turns back from where it was";
    // With the frame above this makes 25 frames, about 0.42 s, past the 0.35 s slide-out and its
    // clearing of the rows.
    Seconds(0.4f);
    EXPECT_NEAR(BodyX(), shown - 480.0f, 0.5f);
    EXPECT_TRUE(panel->Rows().empty()) << "the rows go once it is out";

    panel->Show(tasks);
    Seconds(0.1f);
    panel->Hide();
    Seconds(0.1f);
    // Arrives 0.1 s into the 0.35 s slide-out. The wait that follows outlasts both slides, so a
    // surviving clear callback would have emptied the rows by the time they are counted.
    panel->Show({spin});
    Seconds(0.6f);
    EXPECT_EQ(panel->Rows().size(), 1u);
    EXPECT_FLOAT_EQ(BodyX(), shown);
}

} // namespace
} // namespace CodeBase::Trials
