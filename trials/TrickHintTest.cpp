/*
 * Takes a trick hint through whole runs in a test world: Begin, some frames with the trick
 * possible or not, an event from the car, then End. The fixture swaps the hint's own check for the
 * flag `possible` and creates the hint object itself, noting each requested path in `made`. The
 * tests invoke the car's events directly, so no driving has to be simulated.
 */
#include "trials/TrickHint.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "trials/DoubleTapHint.h"
#include "trials/testing/TrialsSceneTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

// A track part with a trick hint whose template is a double-tap hint made
// under a HUD object of the test.
class TrickHintTest : public TrialSceneTest {
protected:
    TrickHintTest()
    {
        MakeTrack(1);
        hud = world.CreateObject("Hud");
        trickHint = &AddUnder("Hint", 10.0f)->AddComponent<TrickHint>();
        trickHint->_hintPrefab = "UI/Hud/DoubleTapHint";
        // The flag is read at each call, so a test can change it between frames without setting
        // the function again.
        trickHint->SetTrickPossible([this] { return possible; });
    }

    TrialContext ContextWithHud()
    {
        TrialContext context = Context();
        // The path is just recorded; whatever it says, the object gets a DoubleTapHint.
        context.CreateHudObject = [this](const std::string& path) -> Engine::Object* {
            made.push_back(path);
            Engine::Object* object = world.CreateObject("DoubleTapHint", hud);
            object->AddComponent<DoubleTapHint>();
            return object;
        };
        return context;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Frame(1.0f / 60.0f);
    }
    bool Visible() const
    {
        // A hint that is missing counts as not visible, so a false result alone does not prove
        // that one was created.
        const GestureHint* hint = trickHint->Hint();
        return hint && hint->GetObject()->ActiveSelf();
    }

    Engine::Object* hud = nullptr;
    TrickHint* trickHint = nullptr;
    bool possible = false;
    std::vector<std::string> made;
};

TEST_F(TrickHintTest, TheHintAppearsOnceAtTheFirstPossibleFrameAndHidesOnTheTrick)
{
    trickHint->Begin(ContextWithHud());
    ASSERT_EQ(made, (std::vector<std::string>{"UI/Hud/DoubleTapHint"}));
    Frames(3);
    EXPECT_FALSE(Visible()) << "made hidden; no trick possible yet";
    possible = true;
    Frames(1);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(trickHint->Shown());
    // The hint keeps its default trick, Reverse, whose listener is on BackwardPerformed.
    tricks->BackwardPerformed.Invoke();
    EXPECT_FALSE(Visible());
    // Going from impossible back to possible offers a second chance to appear, which the hint must
    // refuse.
    possible = false;
    Frames(2);
    possible = true;
    Frames(2);
    EXPECT_FALSE(Visible()) << "shown at most once a run";
    trickHint->End();
}

TEST_F(TrickHintTest, ATrickBeforeItWasEverPossibleMeansTheHintIsNeverShown)
{
    trickHint->Begin(ContextWithHud());
    tricks->BackwardPerformed.Invoke();
    possible = true;
    Frames(3);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(trickHint->Shown());
    tricks->Spin360Performed.Invoke(); // another trick changes nothing
    EXPECT_TRUE(trickHint->Completed());
    trickHint->End();
}

TEST_F(TrickHintTest, TheFinishHidesTheHintAndTheRunsEndRemovesItHalfASecondLater)
{
    trickHint->Begin(ContextWithHud());
    possible = true;
    Frames(1);
    ASSERT_TRUE(Visible());
    car->Finished.Invoke();
    EXPECT_FALSE(Visible());
    // Taken before End, because End resets the handle behind Hint().
    Engine::Object* hintObject = trickHint->Hint()->GetObject();
    const auto handle = Engine::MakeHandle(hintObject);
    trickHint->End();
    EXPECT_EQ(trickHint->Hint(), nullptr);
    // Ten frames are about 0.17 seconds; the forty that follow bring the total to about 0.83, past
    // the delay of 0.5.
    Frames(10);
    EXPECT_NE(handle.Get(), nullptr) << "still there before half a second";
    Frames(40);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(TrickHintTest, WithoutATemplateOrAHudTheHintDoesNothing)
{
    trickHint->_hintPrefab.clear();
    trickHint->Begin(ContextWithHud());
    EXPECT_TRUE(made.empty());
    trickHint->_hintPrefab = "UI/Hud/DoubleTapHint";
    // The plain context lacks the HUD function that ContextWithHud adds, so this time the template
    // is set but there is nowhere to create it.
    trickHint->Begin(Context());
    possible = true;
    Frames(2);
    EXPECT_EQ(trickHint->Hint(), nullptr);
    trickHint->End();
}

} // namespace
} // namespace CodeBase::Trials
