// A trial stage in the whole game, played through its screens: the
// briefing, its OK, the race HUD with the stage's task display, a fall, the
// result screen and its way back to the trials window.

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "race/WorldManager.h"
#include "trials/ITrialsService.h"
#include "trials/TrialBriefingScreen.h"
#include "trials/TrialResultScreen.h"
#include "trials/TrialStageState.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrialTexts.h"
#include "trials/TrialsScreen.h"
#include "ui/InGameUI.h"
#include "ui/UIManager.h"

namespace {

using CodeBase::Testing::GameRig;
using namespace CodeBase::Trials;

// Each wait has a frame budget, and the waits that come before a screen is fetched are assertions,
// so a screen that never opens ends the test before its pointer is dereferenced.
TEST(TrialStageScreens, TheBriefingsOkStartsTheRaceAndAFallEndsOnTheResultWhoseMenuLeadsBackToTheTrialsWindow)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ITrialsService& trials = rig.Service<ITrialsService>();
    ASSERT_FALSE(trials.Trials().empty());
    // The ticket holds the address of the service's own Trial, and index 0 picks its first stage;
    // front() is valid only because of the emptiness check above.
    rig.Machine()->Enter<TrialStageState>(TrialStageTicket{&trials.Trials().front(), 0, false});

    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<TrialBriefingScreen>(); }, 10));
    TrialBriefingScreen& briefing = *Managers::UI()->Screen<TrialBriefingScreen>();
    EXPECT_EQ(briefing._trial.Get()->GetText(), trials.Texts().TitleOf(trials.Trials().front()));
    // A condition that never holds makes RunUntil spend exactly 60 frames, and its false result is
    // ignored.
    rig.RunUntil([] { return false; }, 60); // dropped in
    EXPECT_FALSE(Managers::World()->IsRaceStarted()) << "the race waits for OK";
    // With settle 0 the tap runs only its two frames between down and up, so the frames that
    // follow are counted by the next wait.
    rig.Tap(*briefing._okButton.Get()->GetObject(), 0);
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::InGameUI>(); }, 10));
    EXPECT_TRUE(Managers::World()->IsRaceStarted());
    // The HUD may already be shown while the briefing is still active, so the end of the slide is
    // read from the object's own flag.
    EXPECT_TRUE(rig.RunUntil([&briefing] { return !briefing.GetObject()->ActiveSelf(); }, 60)) << "slid out";

    rig.RunUntil([] { return false; }, 240); // past the countdown
    // The loss is reported straight to the world, so the test does not depend on how the car
    // drives.
    Managers::World()->OnLose(0);
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<TrialResultScreen>(); }, 240));
    TrialResultScreen& result = *Managers::UI()->Screen<TrialResultScreen>();
    EXPECT_EQ(result._title.Get()->GetText(), trials.Texts().Text(TrialTextKeys::ResultFailed));
    EXPECT_FALSE(result._progress.Get()->ActiveSelf());
    rig.RunUntil([] { return false; }, 5);
    rig.Tap(*result._menuButton.Get()->GetObject(), 0);
    EXPECT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<TrialsScreen>(); }, 60));
    // The last logged state is tested after a frame has run, so this needs at least one frame even
    // when the loop was entered earlier.
    EXPECT_TRUE(rig.RunUntilState("GameLoopState", 10));
    EXPECT_FALSE(Managers::World()->IsRaceStarted()) << "the campaign world waits behind the window";
}

} // namespace
