/*
 * Runs the real HUD and card templates frame by frame and checks positions, alpha, scale and
 * colours against the card's default timings. The fixture shows two pending tasks, and each test
 * changes their state and lets time pass through Seconds. The expected moments come from the
 * entrance of 0.35 s, the hold of 1.2 s and the fade of 0.3 s, so changing those defaults means
 * changing the waits here.
 */
#include "trials/TrialTaskHud.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "trials/testing/TrialScreensTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

constexpr int FramesPerSecond = 60;

// The cards display from its template over scripted tasks, frame by frame
// at the headless 60 frames a second.
class TrialTaskCards : public ::testing::Test {
protected:
    void SetUp() override
    {
        hud = &TrialTaskHud::Create(rig.assets, rig.ui.canvasObject);
        task = TaskIn(TrialTaskState::Pending, "360 SPIN");
        other = TaskIn(TrialTaskState::Pending, "1ST PLACE");
        hud->Show({task, other});
    }
    // Rounds to the nearest whole frame: 0.22 s is 13.2 frames and runs 13, about 0.217 s.
    void Seconds(float seconds) { rig.ui.Frame(static_cast<int>(std::lround(seconds * FramesPerSecond))); }
    // Throws when the card is gone, so a test fails with a message instead of reading through
    // null.
    TrialTaskCard& Card() const
    {
        TrialTaskCard* card = hud->CardOf(*task);
        if (!card)
            throw std::logic_error("no card");
        return *card;
    }
    static float ScaleOf(const Engine::Handle<Engine::RectTransform>& rect)
    {
        return rect.Get()->GetTransform().LocalScale().x;
    }

    TrialScreenRig rig;
    TrialTaskHud* hud = nullptr;
    std::shared_ptr<TrialTask> task;
    std::shared_ptr<TrialTask> other;
};

TEST_F(TrialTaskCards, AStartedTaskGetsACardThatSlidesDownAndFadesIn)
{
    EXPECT_EQ(hud->CardCount(), 0u) << "no card before a task changes";
    task->Activate();
    ASSERT_EQ(hud->CardCount(), 1u);
    EXPECT_EQ(Card()._body.Get()->AnchoredPosition().y, 140.0f);
    EXPECT_EQ(Card()._group.Get()->Alpha(), 0.0f);
    EXPECT_EQ(Card()._text.Get()->GetText(), "360 SPIN");
    // 13 frames lie between the end of the fade at 0.21 s and the end of the slide at 0.35 s. The
    // 9 more below make 22 frames, about 0.367 s, past both.
    Seconds(0.22f);
    EXPECT_FLOAT_EQ(Card()._group.Get()->Alpha(), 1.0f) << "faded in within 0.21 s";
    EXPECT_GT(std::abs(Card()._body.Get()->AnchoredPosition().y), 0.01f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(Card()._body.Get()->AnchoredPosition().y, 0.0f);
}

TEST_F(TrialTaskCards, TheRingFollowsTheProgressAtNoMoreThanThreeFillsASecond)
{
    task->Activate();
    task->UpdateProgress(0.9f);
    // Each frame adds 3 / 60 = 0.05, so 6 frames fill 0.3. The remaining 0.6 needs 12 frames, well
    // within the next 30.
    rig.ui.Frame(6); // 0.1 s
    EXPECT_NEAR(Card()._ring.Get()->FillAmount(), 0.3f, 1e-4f);
    rig.ui.Frame(30);
    EXPECT_FLOAT_EQ(Card()._ring.Get()->FillAmount(), 0.9f) << "lands exactly on the progress";
}

TEST_F(TrialTaskCards, ADoneCardTicksTurnsGreenSpringsThenStaysAndGoes)
{
    task->Activate();
    // Lets the entrance finish, so the result starts without a delay and the frame counts below
    // begin at its start.
    Seconds(0.5f);
    task->Complete();
    float peak = 1.0f;
    for (int frame = 0; frame < 27; ++frame) { // the result's 0.45 s
        rig.ui.Frame();
        peak = std::max(peak, ScaleOf(Card()._body));
    }
    EXPECT_GT(peak, 1.3f) << "springs towards 1.4 times its size";
    EXPECT_NEAR(ScaleOf(Card()._body), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ScaleOf(Card()._mark), 1.0f);
    EXPECT_EQ(Card()._background.Get()->GetColor(), Card()._doneColor);
    EXPECT_FLOAT_EQ(Card()._ring.Get()->FillAmount(), 1.0f);
    // Now 1.75 s into the result: the fade began at 0.45 + 1.2 = 1.65 and ends at 1.95. The next
    // 0.25 s reaches 2.0 s, when the card is gone.
    Seconds(1.3f);
    ASSERT_EQ(hud->CardCount(), 1u) << "held 1.2 s, then fading";
    EXPECT_LT(Card()._group.Get()->Alpha(), 1.0f);
    Seconds(0.25f);
    EXPECT_EQ(hud->CardCount(), 0u);
}

TEST_F(TrialTaskCards, AFailedCardCrossesTurnsRedAndShakesSideways)
{
    task->Activate();
    Seconds(0.5f);
    task->Fail();
    float widest = 0.0f;
    for (int frame = 0; frame < 36; ++frame) { // the shake's 0.6 s
        rig.ui.Frame();
        widest = std::max(widest, std::abs(Card()._body.Get()->AnchoredPosition().x));
        // The entrance is over and the shake has no y strength, so the height must not change in
        // any frame.
        EXPECT_FLOAT_EQ(Card()._body.Get()->AnchoredPosition().y, 0.0f);
    }
    EXPECT_GT(widest, 10.0f);
    EXPECT_FLOAT_EQ(ScaleOf(Card()._cross), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(Card()._mark), 0.0f);
    EXPECT_EQ(Card()._background.Get()->GetColor(), Card()._failedColor);
    // Reaches 2.2 s, past the end at 0.6 + 1.2 + 0.3 = 2.1 s.
    Seconds(1.6f);
    EXPECT_EQ(hud->CardCount(), 0u);
}

TEST_F(TrialTaskCards, AResultDuringTheAppearanceWaitsForItToEnd)
{
    task->Complete(); // straight from pending: one card, appearance then result
    ASSERT_EQ(hud->CardCount(), 1u);
    EXPECT_TRUE(Card().IsResolved());
    // At 0.3 s the entrance has 0.05 s left. The tick then runs from 0.35 to 0.70 s, so it is full
    // size at 0.8 s.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(ScaleOf(Card()._mark), 0.0f) << "the tick waits for the slide-in";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(Card()._mark), 1.0f);
}

TEST_F(TrialTaskCards, HidingRemovesEveryCardAndUnbindsTheTasks)
{
    task->Activate();
    other->Activate();
    EXPECT_EQ(hud->CardCount(), 2u);
    hud->Hide();
    EXPECT_EQ(hud->CardCount(), 0u);
    EXPECT_FALSE(hud->GetObject()->ActiveSelf());
    task->Complete();
    EXPECT_EQ(hud->CardCount(), 0u);
    // Looks for cards in the object tree after a frame, because an empty map alone would not show
    // that their objects are gone.
    rig.ui.Frame();
    EXPECT_TRUE(hud->GetObject()->GetComponentsInChildren<TrialTaskCard>(true).empty());
}

TEST_F(TrialTaskCards, TheCardsFollowTheGameClock)
{
    rig.ui.world.GetTime().timeScale = 2.0f;
    task->Activate();
    Seconds(0.5f);
    task->Complete();
    // At normal speed 1.05 s would end within the hold, so the card's absence shows that the time
    // scale reached it.
    Seconds(1.05f); // 2.1 s of game time: gone at 1.95
    EXPECT_EQ(hud->CardCount(), 0u);
}

} // namespace
} // namespace CodeBase::Trials
