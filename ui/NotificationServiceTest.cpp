/*
 * Runs the notification service against a real UI factory and looks at which toasts are active
 * under the notification root. Toasts are pushed together, during another's exit, after one is
 * destroyed and before the factory is initialized. The rig's clock is advanced to moments just
 * before or after a phase ends, so the checks cover both order and timing.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/NotificationAnimator.h"
#include "ui/NotificationService.h"
#include "ui/UINotification.h"
#include "ui/testing/MenuRig.h"

namespace {

using namespace CodeBase::UI;

class Toasts : public ::testing::Test {
protected:
    void SetUp() override { rig.factory.Initialize(*rig.screens.canvasObject); }
    // Toasts under the notification root that are on screen, oldest first.
    std::vector<UINotification*> Shown() const
    {
        std::vector<UINotification*> shown;
        // Waiting toasts are already children of this root but inactive, so the active flag
        // separates the one on screen from the queue.
        for (Engine::Transform* child : rig.factory.NotificationRoot()->GetTransform().Children()) {
            auto* toast = child->GetObject().GetComponent<UINotification>();
            if (toast && !child->GetObject().IsDestroyed() && child->GetObject().ActiveSelf())
                shown.push_back(toast);
        }
        return shown;
    }
    static Engine::Vector2 At(UINotification* toast)
    {
        return toast->GetComponent<Engine::RectTransform>()->AnchoredPosition();
    }

    Testing::MenuRig rig;
    NotificationService service{rig.factory, rig.screens.localization};
};

TEST_F(Toasts, ThreeInOneFrameShowOneAfterAnotherEachForItsWholeRun)
{
    service.Show("first");
    service.Show("second");
    service.Show("third");
    ASSERT_EQ(Shown().size(), 1u);
    UINotification* first = Shown()[0];
    EXPECT_EQ(first->Description(), "first");
    EXPECT_EQ(At(first), (Engine::Vector2{0.0f, 200.0f}));
    rig.Seconds(0.4f);
    EXPECT_EQ(At(first), (Engine::Vector2{0.0f, -90.0f}));
    // 0.35 s in, 1.5 s shown, 0.45 s out: 2.3 s a toast.
    rig.Seconds(1.8f);
    // At 2.2 s the first toast is still sliding out; the next 0.2 s step passes its end at 2.3 s.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->Description(), "first");
    rig.Seconds(0.2f);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->Description(), "second");
    // The second toast began at about 2.3 s and ends near 4.6 s, so at 4.7 s the third is up. That
    // one ends near 6.9 s, before the last check at 7.1 s.
    rig.Seconds(2.3f);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->Description(), "third");
    rig.Seconds(2.4f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(service.QueuedCount(), 0u);
}

TEST_F(Toasts, AToastLeavesToTheRightAndOnePushedMeanwhileWaitsForIt)
{
    service.PushChallengeComplete("UI/Sprites/Star", "menu.play");
    EXPECT_EQ(Shown()[0]->Description(), "PLAY");
    // The exit starts at 0.35 + 1.5 = 1.85 s, so 2.0 s falls inside it. The toast pushed now must
    // wait until about 2.3 s, and is up at 2.4 s.
    rig.Seconds(2.0f);
    EXPECT_GT(At(Shown()[0]).x, 0.0f); // sliding out
    service.Show("next");
    EXPECT_EQ(Shown().size(), 1u);
    rig.Seconds(0.4f);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->Description(), "next");
}

TEST_F(Toasts, AToastLostWithItsSceneDoesNotHoldBackTheNextOnes)
{
    service.Show("lost");
    rig.screens.world.Destroy(Shown()[0]->GetObject());
    // The frame lets the destruction complete, so the service's handle to the toast is empty at
    // the next push.
    rig.screens.Frame();
    service.Show("after");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->Description(), "after");
    EXPECT_EQ(service.QueuedCount(), 1u);
}

TEST(ToastsBeforeTheScreens, AToastAskedForBeforeTheScreensExistIsDroppedNotThrown)
{
    Testing::MenuRig rig;
    // Unlike the fixture, this test never initializes the factory, so creating the toast fails and
    // nothing may be queued.
    NotificationService service{rig.factory, rig.screens.localization};
    EXPECT_NO_THROW(service.Show("too early"));
    EXPECT_EQ(service.QueuedCount(), 0u);
}

} // namespace
