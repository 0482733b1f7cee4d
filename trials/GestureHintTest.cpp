/*
 * Drives two kinds of hint through a World in frames of 1/60 s and checks visibility, phase, pass
 * length and the pictures' values at chosen moments. Each test makes a hint, attaches its pictures
 * by handle, calls Show and then runs frames until the phase it checks is reached.
 */
#include "trials/GestureHint.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "trials/DoubleTapHint.h"
#include "trials/SwipeHint.h"

namespace CodeBase::Trials {
namespace {

class GestureHintTest : public ::testing::Test {
protected:
    Engine::Object* Child(Engine::Object& parent, const char* name)
    {
        Engine::Object* child = world.CreateObject(name, &parent);
        child->AddComponent<Engine::RectTransform>();
        return child;
    }
    template <typename THint> THint& Make()
    {
        Engine::Object* root = world.CreateObject("Hint");
        root->AddComponent<Engine::RectTransform>();
        auto& group = root->AddComponent<Engine::CanvasGroup>();
        auto& hint = root->AddComponent<THint>();
        // Set after the component is added, when the hint has already hidden itself, so that first
        // hiding has to work without a group.
        hint._group = Engine::MakeHandle(&group);
        return hint;
    }
    // Time passes in whole frames, so a little more than asked may go by: 0.46 s takes 28 frames,
    // about 0.467 s.
    void Seconds(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            world.Frame(1.0f / 60.0f);
    }

    Engine::World world;
};

TEST_F(GestureHintTest, AHintIsMadeHiddenGrowsInAndThenLoopsItsGesture)
{
    DoubleTapHint& hint = Make<DoubleTapHint>();
    Engine::Object* root = hint.GetObject();
    hint._finger = Engine::MakeHandle(Child(*root, "Finger"));
    hint._firstRipple = Engine::MakeHandle(&Child(*root, "First")->AddComponent<Engine::CanvasGroup>());
    hint._secondRipple = Engine::MakeHandle(&Child(*root, "Second")->AddComponent<Engine::CanvasGroup>());
    EXPECT_FALSE(root->ActiveSelf()) << "made hidden";

    hint.Show();
    EXPECT_TRUE(root->ActiveSelf());
    // No frame has run yet: Show itself sets the hidden, small start.
    EXPECT_FLOAT_EQ(hint._group.Get()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().x, 0.4f);
    EXPECT_TRUE(hint.IsAppearing());
    // Past the 0.45 s of growing in, so the loop has begun.
    Seconds(0.6f);
    EXPECT_FALSE(hint.IsAppearing());
    EXPECT_TRUE(hint.IsLooping());
    EXPECT_NEAR(hint.LoopSeconds(), 2.44f, 1e-3f) << "taps end at 0.67 s, then 1.77 s of pause";
    EXPECT_FLOAT_EQ(hint._group.Get()->Alpha(), 1.0f);

    hint.Show();
    EXPECT_TRUE(hint.IsAppearing()) << "showing again starts from the hidden, small state";
    EXPECT_FALSE(hint.IsLooping());
    EXPECT_FLOAT_EQ(hint._group.Get()->Alpha(), 0.0f);

    hint.Hide();
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(hint.IsAppearing());
}

TEST_F(GestureHintTest, TheSwipeLoopsOverItsWholeTableAndTurnsTheWheelWithTheFinger)
{
    SwipeHint& hint = Make<SwipeHint>();
    Engine::Object* root = hint.GetObject();
    Engine::Object* finger = Child(*root, "Finger");
    hint._finger = Engine::MakeHandle(finger);
    hint._fingerGroup = Engine::MakeHandle(&finger->AddComponent<Engine::CanvasGroup>());
    Engine::Object* wheel = Child(*root, "Wheel");
    hint._wheel = Engine::MakeHandle(wheel);
    // Both expected angles are -0.8 times the finger's offset, so the wheel's angle has the
    // opposite sign.
    EXPECT_FLOAT_EQ(hint.WheelAngleFor(-110.0f), 88.0f);
    EXPECT_FLOAT_EQ(hint.WheelAngleFor(170.0f), -136.0f);

    hint.Show();
    // Just past the 0.45 s appearance, so hardly any of the first pass is gone and the next wait
    // can be read as pass time.
    Seconds(0.46f);
    ASSERT_TRUE(hint.IsLooping());
    EXPECT_NEAR(hint.LoopSeconds(), 3.735f, 1e-3f);
    Seconds(0.75f); // past the steer (0.125 .. 0.685 s of the pass)
    EXPECT_NEAR(finger->GetComponent<Engine::RectTransform>()->AnchoredPosition().x, -110.0f, 1.0f);
    // DeltaAngle compares round the circle, so an angle given as -272 would also count as 88.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, wheel->GetTransform().LocalEulerAngles().z), 88.0f, 1.0f);
    EXPECT_NEAR(finger->GetTransform().LocalScale().x, 0.82f, 0.01f) << "pressed";
}

} // namespace
} // namespace CodeBase::Trials
