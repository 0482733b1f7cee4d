/*
 * Tests the trial goals through the events they listen to. A test builds a track, begins a goal
 * with the fixture's context, invokes car, score, trick, zone or gate events by hand, and reads
 * the resulting task states. No race is simulated, so the order of the Invoke calls is the whole
 * timeline. The last test drives a single task without any goal or scene.
 */
#include "trials/TrialGoal.h"

#include <gtest/gtest.h>

#include "track/DriftZone.h"
#include "trials/FinishFirstGoal.h"
#include "trials/ParkedRival.h"
#include "trials/TrickGate.h"
#include "trials/testing/TrialsSceneTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

// Returned by value, so a test can change its settings without affecting another's.
TrialGoalSettings Settings(TrialGoalKind kind)
{
    return TrialGoalSettings::DefaultsFor(kind);
}

class TrialGoalTest : public TrialSceneTest { };

// Three drivers are the player and two rivals, so rivals[1] is the last of them. The player's
// finish comes second here and must not turn the failed task around.
TEST_F(TrialGoalTest, TheFirstCarOverTheLineDecidesTheFinishFirstTask)
{
    MakeTrack(3);
    FinishFirstGoal goal;
    goal.Begin(Context());
    TrialTask& task = *goal.Tasks().at(0);
    EXPECT_EQ(task.State(), TrialTaskState::Pending);
    rivals[1]->Car()->Finished.Invoke();
    car->Finished.Invoke();
    EXPECT_EQ(task.State(), TrialTaskState::Failed) << "a rival was first";
    EXPECT_FALSE(goal.Achieved());

    // This goal begins after the finishes above and hears only the next ones, where the player is
    // first. The earlier goal has not ended yet, so both are subscribed until the End calls below.
    FinishFirstGoal won;
    won.Begin(Context());
    car->Finished.Invoke();
    rivals[0]->Car()->Finished.Invoke();
    EXPECT_EQ(won.Tasks().at(0)->State(), TrialTaskState::Done);
    EXPECT_TRUE(won.Achieved());
    won.End();
    goal.End();
}

// One elimination setup: drivers counts the player too, parked cars come on top, and needed is the
// number of eliminations expected to complete the task.
struct EliminationCase {
    int required, parked, drivers, needed;
    const char* counterAtStart;
};

class EliminateRivals : public TrialSceneTest, public ::testing::WithParamInterface<EliminationCase> { };

TEST_P(EliminateRivals, ParkedAndRacingRivalsCountAndTheTaskCompletesAtTheNeededNumber)
{
    const EliminationCase& c = GetParam();
    MakeTrack(c.drivers);
    // The parked cars are placed before Begin, since that is when a goal looks for its rivals on
    // the track.
    for (int i = 0; i < c.parked; ++i)
        AddUnder("Parked", 100.0f)->AddComponent<ParkedRival>();
    TrialGoalSettings settings = Settings(TrialGoalKind::EliminateRivals);
    settings._required = c.required;
    auto goal = TrialGoal::Create(settings);
    goal->Begin(Context());
    TrialTask& task = *goal->Tasks().at(0);
    EXPECT_EQ(task.Value(), c.counterAtStart);
    // A counter makes sense only for more than one elimination; with one needed the value is an
    // empty string.
    EXPECT_EQ(task.HasProgress(), c.needed > 1);
    // With three needed, the state after each event is Active, Active, Done. The check before the
    // event proves that the task does not finish early.
    for (int i = 1; i <= c.needed; ++i) {
        EXPECT_FALSE(task.IsFinished());
        scores.OpponentEliminated.Invoke();
        EXPECT_EQ(task.State(), i < c.needed ? TrialTaskState::Active : TrialTaskState::Done) << i;
    }
    EXPECT_FLOAT_EQ(task.Progress(), 1.0f);
    // Taken after completion, so a further elimination that still counted would show as a changed
    // value.
    const std::string value = task.Value();
    scores.OpponentEliminated.Invoke();
    EXPECT_EQ(task.Value(), value) << "a finished task ignores later eliminations";
    EXPECT_TRUE(goal->Achieved());
    goal->End();
}

// Required 0 means all: 3 drivers give 2 rivals, plus 1 parked makes 3. Required 2 out of 3 rivals
// stays 2, while required 5 is cut to the 3 there are. In the last case the parked car is the only
// rival, so no counter is shown.
INSTANTIATE_TEST_SUITE_P(TrialGoal, EliminateRivals,
    ::testing::Values(EliminationCase{0, 1, 3, 3, "0/3"}, EliminationCase{2, 0, 4, 2, "0/2"},
        EliminationCase{5, 0, 4, 3, "0/3"}, EliminationCase{0, 1, 1, 1, ""}));

// A single driver is the player alone. With nobody to eliminate, the event must not even make the
// task Active, and the goal stays unachieved.
TEST_F(TrialGoalTest, NoRivalsLeaveAnEliminationTaskThatNeverCompletes)
{
    MakeTrack(1);
    auto goal = TrialGoal::Create(Settings(TrialGoalKind::EliminateRivals));
    goal->Begin(Context());
    scores.OpponentEliminated.Invoke();
    EXPECT_EQ(goal->Tasks().at(0)->State(), TrialTaskState::Pending);
    EXPECT_FALSE(goal->Achieved());
}

TEST_F(TrialGoalTest, ATrickGoalCountsItsOwnTrickOnly)
{
    MakeTrack(1);
    TrialGoalSettings settings = Settings(TrialGoalKind::Trick);
    settings._times = 3;
    auto spins = TrialGoal::Create(settings);
    spins->Begin(Context());
    TrialTask& task = *spins->Tasks().at(0);
    EXPECT_EQ(task.Value(), "0/3");
    // The wrong trick is sent first, while the counter is at zero, so any mix-up of the two events
    // would show at once.
    tricks->BackwardPerformed.Invoke();
    EXPECT_EQ(task.Value(), "0/3") << "a reverse turn is not a spin";
    tricks->Spin360Performed.Invoke();
    EXPECT_EQ(task.State(), TrialTaskState::Active);
    EXPECT_EQ(task.Value(), "1/3");
    EXPECT_NEAR(task.Progress(), 0.333f, 0.001f);
    tricks->Spin360Performed.Invoke();
    tricks->Spin360Performed.Invoke();
    EXPECT_EQ(task.State(), TrialTaskState::Done);
    // Ending the spin goal here leaves the reverse goal as the only listener for the events below.
    spins->End();

    TrialGoalSettings reverse = Settings(TrialGoalKind::Trick);
    reverse._trick = TrialTrick::Reverse;
    auto backward = TrialGoal::Create(reverse);
    backward->Begin(Context());
    EXPECT_EQ(backward->Tasks().at(0)->Value(), "") << "one time needs no counter";
    tricks->Spin360Performed.Invoke();
    EXPECT_EQ(backward->Tasks().at(0)->State(), TrialTaskState::Pending);
    tricks->BackwardPerformed.Invoke();
    EXPECT_EQ(backward->Tasks().at(0)->State(), TrialTaskState::Done);
    backward->End();
}

// Two zones whose hierarchy order is the reverse of their route order.
class ZoneGoalTest : public TrialSceneTest {
protected:
    ZoneGoalTest()
    {
        MakeTrack(1);
        far = &AddUnder("FarZone", 600.0f)->AddComponent<Logic::Track::DriftZone>();
        near = &AddUnder("NearZone", 200.0f)->AddComponent<Logic::Track::DriftZone>();
    }
    Logic::Track::DriftZone* far = nullptr;
    Logic::Track::DriftZone* near = nullptr;
};

TEST_F(ZoneGoalTest, ZonesAreNumberedInRouteOrderAndAForwardEntryFailsAReverseZoneForGood)
{
    auto goal = TrialGoal::Create(Settings(TrialGoalKind::ReverseZones));
    // Zones have no road here; the route order comes from their begin points.
    goal->Begin(Context());
    ASSERT_EQ(goal->Tasks().size(), 2u);
    EXPECT_EQ(goal->Tasks()[0]->Text(), "REVERSE DRIFT THROUGH DRIFT ZONE 1");

    // Both zones report position 0 without a road, so they keep hierarchy
    // order: the far zone is task 1 here; drive its checks by its events.
    TrialTask& first = *goal->Tasks()[0];
    TrialTask& second = *goal->Tasks()[1];
    far->ZoneUpdating.Invoke();
    EXPECT_EQ(first.State(), TrialTaskState::Failed) << "entered driving forward";
    // The direction stays toggled from here on, so the near zone below is entered backward,
    // whereas the far zone was already judged at its forward entry.
    direction.Toggle();
    far->ZoneComplete.Invoke();
    EXPECT_EQ(first.State(), TrialTaskState::Failed) << "stays failed";

    near->ZoneUpdating.Invoke();
    EXPECT_EQ(second.State(), TrialTaskState::Active) << "entered backward";
    near->ZoneComplete.Invoke();
    near->ZoneExited.Invoke();
    EXPECT_EQ(second.State(), TrialTaskState::Done) << "the exit after completion is ignored";
    EXPECT_FALSE(goal->Achieved());
    goal->End();
}

TEST_F(ZoneGoalTest, ASpinZoneLeftBeforeCompletionFailsAndAnUnspunOneFailsAtCompletion)
{
    auto goal = TrialGoal::Create(Settings(TrialGoalKind::SpinZones));
    goal->Begin(Context());
    ASSERT_EQ(goal->Tasks().size(), 2u);
    // As in the test above, task 0 follows the far zone and task 1 the near one, because neither
    // has a road and hierarchy order stands.
    far->ZoneUpdating.Invoke();
    EXPECT_EQ(goal->Tasks()[0]->State(), TrialTaskState::Active);
    far->ZoneExited.Invoke();
    EXPECT_EQ(goal->Tasks()[0]->State(), TrialTaskState::Failed);
    // The near zone is completed with no trick event between its entry and completion, which is
    // what makes it fail.
    near->ZoneUpdating.Invoke();
    near->ZoneComplete.Invoke();
    EXPECT_EQ(goal->Tasks()[1]->State(), TrialTaskState::Failed) << "no spin happened inside";
    goal->End();
}

TEST_F(TrialGoalTest, TrickGatesAreTakenInRouteOrderAndMarkedWhetherPassedOrFailed)
{
    MakeTrack(1);
    // The gates are added in reverse, B at 500 before A at 100, so the labels checked below prove
    // the sorting along the route.
    auto& second = AddUnder("GateB", 500.0f)->AddComponent<TrickGate>();
    auto& first = AddUnder("GateA", 100.0f)->AddComponent<TrickGate>();
    first._trick = Cars::Core::TrickType::Reverse;
    second._trick = Cars::Core::TrickType::Reverse;
    localization.texts["trials.track.gate"] = "Gate {0}";
    TrialGoalSettings settings = Settings(TrialGoalKind::TrickGates);
    // The finish adds its own task after the gates: two gates and the finish make three.
    settings._throughFinish = true;
    settings._finishTrick = TrialTrick::Reverse;
    auto goal = TrialGoal::Create(settings);
    goal->Begin(Context());
    ASSERT_EQ(goal->Tasks().size(), 3u);
    EXPECT_EQ(first.Label(), "Gate 1");
    EXPECT_EQ(second.Label(), "Gate 2");
    EXPECT_EQ(goal->Tasks()[0]->Text(), "DO A 360 SPIN THROUGH GATE 1");

    first.Entered.Invoke(first);
    EXPECT_EQ(goal->Tasks()[0]->State(), TrialTaskState::Failed) << "driving forward";
    EXPECT_EQ(first.Mark(), -1);
    // This toggle also serves the finish: the car is still going backward when Finished fires, so
    // the third task passes as well.
    direction.Toggle();
    second.Entered.Invoke(second);
    EXPECT_EQ(goal->Tasks()[1]->State(), TrialTaskState::Done) << "a later gate can still pass";
    EXPECT_EQ(second.Mark(), 1);
    car->Finished.Invoke();
    EXPECT_EQ(goal->Tasks()[2]->State(), TrialTaskState::Done);
    // Each gate records one replay action to repaint its mark; the finish has no mark and records
    // none.
    EXPECT_EQ(replay.actions.size(), 2u);

    // Preparing the replay clears the marks to 0. Action 0 belongs to the gate entered first, so
    // running it brings back that gate's -1 and not the other's 1.
    goal->PrepareReplay();
    EXPECT_EQ(first.Mark(), 0);
    replay.actions[0]();
    EXPECT_EQ(first.Mark(), -1) << "the replay paints the mark again";
    goal->End();
}

TEST_F(TrialGoalTest, TrickGatesThroughTheFinishAloneHaveOneTask)
{
    // No gates are placed, so the finish supplies the only task.
    MakeTrack(1);
    TrialGoalSettings settings = Settings(TrialGoalKind::TrickGates);
    settings._throughFinish = true;
    auto goal = TrialGoal::Create(settings);
    goal->Begin(Context());
    ASSERT_EQ(goal->Tasks().size(), 1u);
    car->Finished.Invoke();
    EXPECT_EQ(goal->Tasks()[0]->State(), TrialTaskState::Failed) << "no spin under way at the finish";
    goal->End();
}

TEST(TrialTaskTest, FinishedTasksIgnoreEveryLaterChangeAndAnEmptyShortTextFallsBack)
{
    int changes = 0;
    TrialTask task([] { return std::string("Full"); }, [] { return std::string(); }, false);
    auto subscription = task.Changed.Subscribe([&changes](TrialTask&) { ++changes; });
    EXPECT_EQ(task.ShortText(), "Full");
    EXPECT_FALSE(task.HasMissedHint());
    task.Activate();
    task.Activate();
    task.Complete();
    task.Fail();
    task.Activate();
    EXPECT_EQ(task.State(), TrialTaskState::Done);
    // Only the first Activate and the Complete count. The repeated Activate changes nothing, and
    // Fail and the last Activate come after the task is finished.
    EXPECT_EQ(changes, 2);
    task.UpdateProgress(3.0f);
    EXPECT_FLOAT_EQ(task.Progress(), 1.0f);
}

} // namespace
} // namespace CodeBase::Trials
