// The trial stage state in the composed game: a stage it cannot run sends
// the game back to its loop with a line saying why, so the player is never
// left without a screen; a stage it can run races the lent car and gives
// the player's own car back afterwards.

#include <gtest/gtest.h>

#include <optional>

#include "core/IGameProgressService.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "game/GameLoopState.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "race/IRaceCarService.h"
#include "race/IRaceModeService.h"
#include "race/WorldManager.h"
#include "trials/ITrialsService.h"
#include "engine/ui/Button.h"
#include "trials/TrialBriefingScreen.h"
#include "trials/TrialMode.h"
#include "ui/UIManager.h"
#include "trials/TrialStageState.h"

namespace {

using CodeBase::Testing::GameRig;
using namespace CodeBase::Trials;

// One refused stage: its track parts and optional goal, the stage index put on the ticket, and the
// log text expected in return. The name becomes the test's suffix.
struct RefusedCase {
    const char* name;
    std::vector<std::string> parts;
    int index;
    const char* line;
    // Left empty, the stage keeps the goal it was default-constructed with.
    std::optional<TrialGoalKind> goal = std::nullopt;
};

class RefusedStage : public ::testing::TestWithParam<RefusedCase> { };

// No frame is run between entering the stage and the checks, so the refusal and the return to the
// loop must both happen inside Enter.
TEST_P(RefusedStage, GoesBackToTheGameLoopWithALogLine)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    // The ticket carries this local trial's address, so the trial has to stay alive while the
    // state uses it.
    Trial trial;
    trial._id = "test";
    TrialStage stage;
    stage._id = "broken";
    stage._parts = GetParam().parts;
    if (GetParam().goal)
        stage._goal = TrialGoalSettings::DefaultsFor(*GetParam().goal);
    trial._stages = {stage};
    // Counted before the stage is entered, so the boot's own GameLoopState line cannot pass for
    // the return. With 4 state lines here, at least 6 are needed below: one for the trial stage
    // and one for the loop after it.
    const std::size_t loops = rig.States().size();
    rig.Machine()->Enter<TrialStageState>(TrialStageTicket{&trial, GetParam().index, false});
    EXPECT_TRUE(rig.Logged(GetParam().line)) << rig.log.Text();
    const std::vector<std::string> states = rig.States();
    ASSERT_GE(states.size(), loops + 2);
    EXPECT_EQ(states.back(), "GameLoopState");
    ASSERT_NE(Managers::World(), nullptr);
    EXPECT_NE(Managers::World()->Track(), nullptr) << "the next campaign race is built";
}

// NoParts passes two empty names, so a list with entries can still count as having no parts.
// NoStage asks for index 3 of a trial that holds one stage, where only 0 exists.
// GoalWithoutMarkers names real parts and fails later, when its goal looks for trick gates on the
// track.
INSTANTIATE_TEST_SUITE_P(TrialStageState, RefusedStage,
    ::testing::Values(RefusedCase{"NoParts", {"", ""}, 0, "Trial stage 'broken' has no track parts"},
        RefusedCase{"NoStage", {"Track/Parts/SkyCity/Start"}, 3, "Trial stage ticket names no stage"},
        RefusedCase{"GoalWithoutMarkers",
            {"Track/Parts/SkyCity/Start", "Track/Parts/SkyCity/SuperEasy0", "Track/Parts/SkyCity/Finish"}, 0,
            "Trick gates goal found no trick gates on the track", TrialGoalKind::TrickGates}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrialStageStateFlow, AStageRacesTheLentCarInTheTrialModeAndGivesTheOwnCarBack)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ITrialsService& trials = rig.Service<ITrialsService>();
    auto& raceCar = rig.Service<CodeBase::Race::IRaceCarService>();
    // Taken by value before the stage starts, because raceCar refers to the live service and will
    // report the lent model during the stage.
    const CodeBase::Data::CarModelId own = raceCar.ModelId();
    const Trial* trial = trials.TrialFor("demolition");
    ASSERT_NE(trial, nullptr);
    rig.Machine()->Enter<TrialStageState>(TrialStageTicket{trial, 1, false});
    // The lent car and the current stage are checked before any frame runs, so Enter itself has to
    // set them.
    EXPECT_EQ(raceCar.ModelId(), *trial->RaceCar());
    EXPECT_EQ(trials.CurrentStage().Stage(), trial->StageAt(1));
    // Casting the address yields null for another mode, where casting the reference would throw.
    EXPECT_NE(dynamic_cast<TrialMode*>(&rig.Service<CodeBase::Race::IRaceModeService>().Current()), nullptr);
    // The stage opens on its briefing; its OK starts the race.
    ASSERT_TRUE(rig.RunUntil([] {
        // The condition is tested after every frame, including those where the UI, the screen or
        // the button may not exist yet, so each step is guarded. The button must also be visible
        // and accept input before the wait ends.
        UIManager* ui = Managers::UI();
        auto* briefing = ui ? ui->Screen<TrialBriefingScreen>() : nullptr;
        Engine::Button* ok = briefing ? briefing->_okButton.Get() : nullptr;
        return ok && ok->GetObject()->ActiveInHierarchy() && ok->IsInteractable();
    }, 120)) << "the briefing shows its OK";
    // The button is pressed directly, with no pointer events, so the three-frame limit below
    // starts at the press.
    Managers::UI()->Screen<TrialBriefingScreen>()->_okButton.Get()->Press();
    ASSERT_TRUE(rig.RunUntil([] { return Managers::World()->IsRaceStarted(); }, 3)) << "started one frame after OK";
    ASSERT_TRUE(Managers::World()->StartPlan().has_value());
    EXPECT_EQ(Managers::World()->StartPlan()->PlayerStartCount(), 0) << "Demolition's second stage starts staggered";

    // Leaving for the loop is what returns the car; the check follows with no frame between.
    rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>();
    EXPECT_EQ(raceCar.ModelId(), own);
}

} // namespace
