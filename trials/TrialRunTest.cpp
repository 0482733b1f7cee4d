/*
 * Runs TrialRun against a real TrialsService over in-memory static data and progress, and checks
 * what the ways of ending a run leave in progress, analytics and the service's last-run answers.
 * The fixture puts one trial, "t", with three stages in the catalog; a test begins a stage by
 * index, fires car or trick events by hand and ends the run with Finish or Cancel. Run, service
 * and stores live as long as the fixture, so a second Begin in the same test sees what the first
 * run saved.
 */
#include "trials/TrialRun.h"

#include <gtest/gtest.h>

#include "core/testing/FakeStaticDataService.h"
#include "core/testing/InMemoryProgressService.h"
#include "trials/StaggeredStart.h"
#include "trials/TrialMode.h"
#include "trials/TrialsService.h"
#include "trials/testing/TrialsSceneTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

class TrialRunTest : public TrialSceneTest {
protected:
    // Index 0 is left without goal settings, index 1 gets a trick goal and a trick bonus, index 2
    // a staggered start. This body runs after service and run are constructed, so the catalog
    // reaches them only through staticData and has to be in place before a test calls TrialFor.
    TrialRunTest()
    {
        auto catalog = std::make_unique<TrialsCatalog>();
        Trial trial = MakeTrial("t", {Stage("plain"), Stage("trick"), Stage("staggered")});
        trial._stages[1]._goal = TrialGoalSettings::DefaultsFor(TrialGoalKind::Trick);
        trial._stages[1]._bonusGoal = TrialGoalSettings::DefaultsFor(TrialGoalKind::Trick);
        trial._stages[2]._start = TrialStartStyle::Staggered;
        catalog->_trials = {trial};
        staticData.TrialsRecord = std::move(catalog);
    }

    TrialStageTicket Ticket(int index) { return {service.TrialFor("t"), index, false}; }
    // drivers counts the player's car too, so 1 means a race without rivals. MakeTrack goes first
    // because it sets up the track, car and rivals passed on below.
    void Begin(int index, int drivers)
    {
        MakeTrack(drivers);
        run.Begin(Ticket(index), track.get(), car, rivals);
    }

    // Declaration order is construction order: service binds to the stores and analytics above it,
    // and run binds to service.
    CodeBase::Testing::FakeStaticDataService staticData;
    CodeBase::Testing::InMemoryProgressService progress;
    RecordingAnalytics analytics;
    TrialsService service{staticData, progress, localization, analytics};
    TrialRun run{service, scores, replay};
};

TEST_F(TrialRunTest, AStageWithoutGoalOrRivalsHasNoTasksAndFinishingPassesIt)
{
    Begin(0, 1);
    EXPECT_TRUE(run.Tasks().empty());
    EXPECT_TRUE(service.CurrentTasks().empty());
    run.ReportStart();
    run.Finish(true);
    EXPECT_TRUE(progress.trials.IsPassed("plain"));
    // The stage index is zero-based, the reported number one-based with two digits: index 0 gives
    // 01_plain.
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Start:01_plain", "Complete:01_plain"}));
    EXPECT_FALSE(run.IsRunning());
}

TEST_F(TrialRunTest, RacingRivalsAddTheFinishFirstTask)
{
    Begin(0, 3);
    ASSERT_EQ(run.Tasks().size(), 1u);
    car->Finished.Invoke();
    run.Finish(true);
    EXPECT_TRUE(service.IsLastRunPassed());
}

TEST_F(TrialRunTest, ABonusIsReportedOnlyWithAPassAndNotAskedForAgainOnceEarned)
{
    Begin(1, 1);
    ASSERT_EQ(run.Tasks().size(), 2u);
    EXPECT_TRUE(run.Tasks()[1]->IsBonus());
    run.ReportStart();
    // One spin meets both the goal and the bonus, as this stage uses the same default trick
    // settings for the two.
    tricks->Spin360Performed.Invoke();
    run.Finish(true);
    EXPECT_TRUE(service.IsLastRunBonusEarned());
    EXPECT_EQ(analytics.events.back(), "Trials:t:Bonus:02_trick");

    analytics.events.clear();
    Begin(1, 1);
    EXPECT_EQ(run.Tasks().size(), 1u) << "the bonus was earned before";
    run.ReportStart();
    tricks->Spin360Performed.Invoke();
    run.Finish(true);
    // The spin was performed again, but the answer is about this run, which had no bonus task left
    // to earn.
    EXPECT_FALSE(service.IsLastRunBonusEarned());
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Trials:t:Replay:02_trick"}))
        << "a stage passed before reports its replay and no progression";
}

TEST_F(TrialRunTest, AFallOnAFirstAttemptFailsAndIsRecorded)
{
    Begin(1, 1);
    run.ReportStart();
    tricks->Spin360Performed.Invoke();
    // The trick goal was met, but the run did not finish, so the stage is not passed and both
    // flags of the last result are false.
    run.Finish(false);
    EXPECT_FALSE(progress.trials.IsPassed("trick"));
    EXPECT_EQ(progress.trials.LastResult, (TrialLastResult{"t", "trick", false, false}));
    EXPECT_EQ(analytics.events.back(), "Fail:02_trick");
}

TEST_F(TrialRunTest, LeavingMidRaceFailsAFirstAttemptOnceAndRecordsNothing)
{
    Begin(0, 1);
    run.ReportStart();
    run.Cancel();
    // The first Cancel left the run idle, so this one and the Finish after it add no event and
    // record no result.
    run.Cancel();
    run.Finish(true);
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Start:01_plain", "Fail:01_plain"}));
    EXPECT_TRUE(progress.trials.LastResult.IsEmpty());

    // With the pass registered directly, the next start counts as a replay, and cancelling a
    // replay reports no failure.
    progress.trials.RegisterPass("plain");
    analytics.events.clear();
    Begin(0, 1);
    run.ReportStart();
    run.Cancel();
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Trials:t:Replay:01_plain"}));
}

TEST_F(TrialRunTest, TheTrialModeStartsStaggeredExactlyForStaggeredStages)
{
    TrialMode mode(run, {});
    // The mode was built before this Begin, so its rules have to follow the stage the run holds
    // when Rules is called.
    Begin(2, 3);
    EXPECT_NE(dynamic_cast<const StaggeredStart*>(mode.Rules().StartSchedule.get()), nullptr);
    EXPECT_FALSE(mode.Rules().ReviveAllowed);
    EXPECT_FALSE(mode.Rules().ProgressionReported);
    Begin(0, 3);
    EXPECT_EQ(dynamic_cast<const StaggeredStart*>(mode.Rules().StartSchedule.get()), nullptr);
    mode.Exit();
    EXPECT_FALSE(run.IsRunning());
}

TEST_F(TrialRunTest, AGoalThatFindsNoMarkersLeavesTheStageNotReady)
{
    Begin(1, 1);
    EXPECT_TRUE(run.IsReady()) << "the car has its tricks";
    auto catalog = std::make_unique<TrialsCatalog>();
    Trial trial = MakeTrial("z", {Stage("zones"), Stage("gates"), Stage("race")});
    trial._stages[0]._goal = TrialGoalSettings::DefaultsFor(TrialGoalKind::ReverseZones);
    trial._stages[1]._goal = TrialGoalSettings::DefaultsFor(TrialGoalKind::TrickGates);
    trial._stages[2]._goal = TrialGoalSettings::DefaultsFor(TrialGoalKind::EliminateRivals);
    catalog->_trials = {trial};
    staticData.TrialsRecord = std::move(catalog);
    // MakeTrack(1) gives a track on which none of these three goals finds what it needs; the track
    // is rebuilt for each stage.
    for (int index = 0; index < 3; ++index) {
        MakeTrack(1);
        run.Begin({service.TrialFor("z"), index, false}, track.get(), car, rivals);
        EXPECT_FALSE(run.IsReady()) << index;
    }
}

TEST_F(TrialRunTest, AnInvalidTicketBeginsNothing)
{
    MakeTrack(1);
    // The trial has stages 0 to 2, so index 7 names none: the run stays idle and the Finish below
    // records nothing.
    run.Begin({service.TrialFor("t"), 7, false}, track.get(), car, rivals);
    EXPECT_FALSE(run.IsRunning());
    run.Finish(true);
    EXPECT_TRUE(progress.trials.LastResult.IsEmpty());
}

} // namespace
} // namespace CodeBase::Trials
