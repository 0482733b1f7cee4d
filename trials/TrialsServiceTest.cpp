/*
 * Checks the trials service against in-memory progress and fake static data, then the track
 * location and the stage tickets on their own. The fixture fills the fakes, a test adjusts them,
 * and the first call of Service() builds the service over them. Tests change the progress either
 * directly or through RegisterResult, and read the outcome from the same fakes, including how
 * often the trials record was saved.
 */
#include "trials/TrialsService.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/PlayerProgress.h"
#include "core/testing/FakeStaticDataService.h"
#include "core/testing/InMemoryProgressService.h"
#include "trials/TrialTrackLocation.h"
#include "trials/testing/TrialsTesting.h"

namespace CodeBase::Trials {
namespace {

using Data::CarModelId;
using namespace Testing;

// Counts the trials-record saves beside the player-record saves.
class CountingProgress final : public CodeBase::Testing::InMemoryProgressService {
public:
    // Only counts, without calling the base; the tests read the record itself from `trials`.
    void SaveTrialsProgress() override { ++trialSaves; }
    int trialSaves = 0;
};

class TrialsServiceTest : public ::testing::Test {
protected:
    // Each trial covers a different case: "t1" has a reward car and bonuses on its first and last
    // stages but none on "b", "t2" is given only a bonus, and "empty" has no stages.
    TrialsServiceTest()
    {
        auto catalog = std::make_unique<TrialsCatalog>();
        Trial first = MakeTrial("t1", {Stage("a"), Stage("b"), Stage("c")});
        first._rewardCar = CarModelId::ShogunTrack;
        first._stages[0]._bonusCar = CarModelId::Zenith;
        first._stages[2]._bonusCar = CarModelId::MuscleStars;
        Trial second = MakeTrial("t2", {Stage("x")});
        second._stages[0]._bonusCar = CarModelId::Arrow7;
        catalog->_trials = {first, second, MakeTrial("empty", {})};
        staticData.TrialsRecord = std::move(catalog);
        // Cleared first so that Corsair69 is the only car owned; later tests compare the whole
        // list or its size.
        progress.progress.PlayerCars.clear();
        progress.progress.AddCar(CarModelId::Corsair69);
        // The current location has the lower level, so a check that looked only at the current one
        // would give a different answer from one that looks at all.
        progress.progress.Location.All = {{Data::LocationType::SkyCity, 10}, {Data::LocationType::Port, 3}};
        progress.progress.Location.Current = Data::LocationType::Port;
    }

    // Built on first use, so a test can still change the fakes, such as removing the catalogue,
    // before the service exists.
    TrialsService& Service()
    {
        if (!_service)
            _service = std::make_unique<TrialsService>(staticData, progress, localization, analytics);
        return *_service;
    }
    // Dereferences the lookup unchecked, so it may be used only while the catalogue holds "t1".
    const Trial& T1() { return *Service().TrialFor("t1"); }
    // Writes passes straight into the record, so no bonus is earned, no last result is set and no
    // save is counted.
    void Pass(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids)
            progress.trials.RegisterPass(id);
    }

    CodeBase::Testing::FakeStaticDataService staticData;
    CountingProgress progress;
    MapLocalization localization;
    RecordingAnalytics analytics;

private:
    std::unique_ptr<TrialsService> _service;
};

TEST_F(TrialsServiceTest, TrialsOpenAtTheUnlockLevelInAnyLocation)
{
    EXPECT_FALSE(Service().IsUnlocked()) << "level 10 in SkyCity, 3 in the current Port";
    // All[0] is SkyCity. Going from 10 to 11 crosses the unlock level exactly, which pins the
    // comparison as "at least 11".
    progress.progress.Location.All[0].Level = 11;
    EXPECT_TRUE(Service().IsUnlocked()) << "the current location is still at 3";
    EXPECT_EQ(Service().UnlockLevel(), 11);
    EXPECT_EQ(Service().CurrentLevel(), 3);
}

TEST_F(TrialsServiceTest, WithoutACatalogueNothingOpensAndLookupsAnswerNothing)
{
    // Must come before the first Service() call, so that the service never sees a catalogue.
    staticData.TrialsRecord.reset();
    // Far above the usual unlock level, so only the absent catalogue can keep the trials closed.
    progress.progress.Location.All[0].Level = 5000;
    EXPECT_FALSE(Service().HasTrials());
    EXPECT_FALSE(Service().IsUnlocked());
    // The largest int stands for a level that no location reaches.
    EXPECT_EQ(Service().UnlockLevel(), INT_MAX);
    EXPECT_TRUE(Service().Trials().empty());
    EXPECT_EQ(Service().TrialFor("t1"), nullptr);
    EXPECT_EQ(Service().StageIndexOf("t1", "a"), -1);
    EXPECT_EQ(Service().LocationFor(nullptr), nullptr);
    EXPECT_FALSE(Service().IsStageAvailable("t1", "a"));
    EXPECT_EQ(Service().PassedStagesOf(nullptr), 0);
}

TEST_F(TrialsServiceTest, TheWindowCountsAsOpenedOnceAndSavesOnlyThen)
{
    progress.progress.Location.All[0].Level = 11;
    EXPECT_TRUE(Service().IsUnopened());
    Service().MarkWindowOpened();
    EXPECT_FALSE(Service().IsUnopened());
    // The second call must find the window already marked and skip the save, which leaves the
    // count at 1.
    Service().MarkWindowOpened();
    EXPECT_EQ(progress.trialSaves, 1);
}

// The stages passed beforehand, and whether each of "a", "b" and "c" should then be available.
struct AvailabilityCase {
    std::vector<const char*> passed;
    bool a, b, c;
};

// TEST_P needs the parameter interface; the fixture is inherited beside it so each case gets a
// fresh catalogue and progress.
class StageAvailability : public TrialsServiceTest, public ::testing::WithParamInterface<AvailabilityCase> { };

TEST_P(StageAvailability, StagesOpenInOrderAndAllStayOpenOnceTheTrialIsComplete)
{
    for (const char* id : GetParam().passed)
        progress.trials.RegisterPass(id);
    EXPECT_EQ(Service().IsStageAvailable("t1", "a"), GetParam().a);
    EXPECT_EQ(Service().IsStageAvailable("t1", "b"), GetParam().b);
    EXPECT_EQ(Service().IsStageAvailable("t1", "c"), GetParam().c);
}

// The third case is the telling one: with "a" and "c" passed, "b" is open because "a" is passed,
// but "c" stays closed because "b" is not, even though "c" itself has a pass.
INSTANTIATE_TEST_SUITE_P(TrialsService, StageAvailability,
    ::testing::Values(AvailabilityCase{{}, true, false, false}, AvailabilityCase{{"a"}, true, true, false},
        AvailabilityCase{{"a", "c"}, true, true, false}, AvailabilityCase{{"a", "b", "c"}, true, true, true}));

TEST_F(TrialsServiceTest, ATrialIsCompletedWhenEveryStageIsPassedAndNeverWithoutStages)
{
    Pass({"a", "b"});
    EXPECT_FALSE(Service().IsTrialCompleted(&T1()));
    EXPECT_EQ(Service().PassedStagesOf(&T1()), 2);
    Pass({"c"});
    EXPECT_TRUE(Service().IsTrialCompleted(&T1()));
    // With no stages, zero passed equals zero in total, so comparing the counts alone would call
    // this trial completed.
    EXPECT_FALSE(Service().IsTrialCompleted(Service().TrialFor("empty")));
    EXPECT_FALSE(Service().IsRewardClaimable(Service().TrialFor("empty")));
    // Unknown ids answer false, whether it is the stage or the trial that isn't found.
    EXPECT_FALSE(Service().IsStageAvailable("t1", "nope"));
    EXPECT_FALSE(Service().IsStageAvailable("nope", "a"));
}

TEST_F(TrialsServiceTest, ClaimMakesTheRewardCurrentAndBonusCarsFollowWithOneSave)
{
    Pass({"a", "b", "c"});
    // Pass records no bonuses, so these two calls earn the ones on "a" and "c"; the passes they
    // repeat are already recorded.
    Service().RegisterResult("t1", "a", true, true);
    Service().RegisterResult("t1", "c", true, true);
    // Registering results saves too, so the counters restart here to measure the claim alone.
    progress.trialSaves = 0;
    progress.saves = 0;
    ASSERT_TRUE(Service().IsRewardClaimable(&T1()));

    Service().ClaimReward(&T1());

    std::vector<CarModelId> owned;
    for (const Data::CarData& car : progress.progress.PlayerCars)
        owned.push_back(car.ModelId);
    // The order matters: the car owned before, then the trial's reward, then the bonuses in stage
    // order. Stage "b" adds nothing because it has no bonus car.
    EXPECT_EQ(owned, (std::vector<CarModelId>{CarModelId::Corsair69, CarModelId::ShogunTrack, CarModelId::Zenith,
                         CarModelId::MuscleStars}));
    EXPECT_EQ(progress.progress.CurrentModelId, CarModelId::ShogunTrack);
    // Three claims, one reward and two bonuses, are written together in one save.
    EXPECT_EQ(progress.trialSaves, 1);
    EXPECT_TRUE(progress.trials.IsRewardClaimed("t1"));
    EXPECT_TRUE(progress.trials.IsBonusClaimed("a"));
    EXPECT_TRUE(progress.trials.IsBonusClaimed("c"));
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Reward:t1"}));

    // A repeated claim must change nothing: no save, and still 4 cars, the first one plus the
    // three granted.
    progress.trialSaves = 0;
    Service().ClaimReward(&T1());
    EXPECT_EQ(progress.trialSaves, 0) << "nothing left to claim";
    EXPECT_EQ(progress.progress.PlayerCars.size(), 4u);
}

TEST_F(TrialsServiceTest, ABonusAloneIsGrantedWithoutChangingTheCurrentCar)
{
    // One call both passes the only stage and earns its bonus, which is enough to make the trial
    // claimable.
    Service().RegisterResult("t2", "x", true, true);
    ASSERT_TRUE(Service().IsRewardClaimable(Service().TrialFor("t2")));
    Service().ClaimReward(Service().TrialFor("t2"));
    EXPECT_TRUE(progress.progress.ModelExisted(CarModelId::Arrow7));
    // Only a trial's own reward car becomes the current one; a bonus car just joins the list.
    EXPECT_EQ(progress.progress.CurrentModelId, CarModelId::Corsair69);
}

TEST_F(TrialsServiceTest, ABonusCarAlreadyOwnedIsRecordedClaimedWithoutASecondCopy)
{
    // Owned before the claim, so the total must stay at 2: Corsair69 and this one.
    progress.progress.AddCar(CarModelId::Arrow7);
    Service().RegisterResult("t2", "x", true, true);
    Service().ClaimReward(Service().TrialFor("t2"));
    EXPECT_TRUE(progress.trials.IsBonusClaimed("x"));
    EXPECT_EQ(progress.progress.PlayerCars.size(), 2u);
}

TEST_F(TrialsServiceTest, ResultsRecordPassesOnceAndReportOnlyANewBonus)
{
    Service().RegisterResult("t1", "a", true, true);
    EXPECT_TRUE(Service().IsLastRunPassed());
    EXPECT_TRUE(Service().IsLastRunBonusEarned());
    // The same result again: the run still counts as passed, but its bonus is no longer new, and
    // both lists keep a single "a".
    Service().RegisterResult("t1", "a", true, true);
    EXPECT_FALSE(Service().IsLastRunBonusEarned()) << "the bonus was earned before";
    EXPECT_EQ(progress.trials.EarnedBonuses, (std::vector<std::string>{"a"}));
    EXPECT_EQ(progress.trials.PassedStages, (std::vector<std::string>{"a"}));

    progress.trialSaves = 0;
    // A failed run adds no pass, yet it still replaces the last result and saves it.
    Service().RegisterResult("t1", "b", false, false);
    EXPECT_EQ(progress.trials.LastResult, (TrialLastResult{"t1", "b", false, false}));
    EXPECT_EQ(progress.trialSaves, 1);

    EXPECT_EQ(Service().TakeLastResult().StageId, "b");
    // The first take emptied the stored result, so the second finds nothing.
    EXPECT_TRUE(Service().TakeLastResult().IsEmpty());
    // One save from RegisterResult and one from each of the two takes make 3.
    EXPECT_EQ(progress.trialSaves, 3) << "every take saves";
}

TEST_F(TrialsServiceTest, TheRewardingTrialOfACarIsFoundAmongRewardAndBonusCars)
{
    // Compares addresses: both lookups must return the catalogue's own trial, not a copy.
    EXPECT_EQ(Service().TrialRewarding(CarModelId::ShogunTrack), &T1());
    EXPECT_EQ(Service().TrialRewarding(CarModelId::Arrow7), Service().TrialFor("t2"));
    EXPECT_EQ(Service().TrialRewarding(CarModelId::Van), nullptr);
    // The reward car comes first, then the bonus cars in stage order; "b" has none and is skipped.
    EXPECT_EQ(T1().RewardCars(),
        (std::vector<CarModelId>{CarModelId::ShogunTrack, CarModelId::Zenith, CarModelId::MuscleStars}));
}

TEST_F(TrialsServiceTest, EachTrialHasOneTrackLocationForTheWholeRun)
{
    // Compares pointers, since callers must share one location per trial rather than get an equal
    // new one.
    TrialTrackLocation* first = Service().LocationFor(&T1());
    EXPECT_EQ(Service().LocationFor(&T1()), first);
    EXPECT_NE(Service().LocationFor(Service().TrialFor("t2")), first);
}

TEST_F(TrialsServiceTest, TheTrackLocationAnswersForStagesAndBeyondThem)
{
    // Levels count from 1, so level 1 is "s1" and level 4 is one past the last stage. Stage "s1"
    // keeps no width override, "s2" has a disabled one and "s3" an enabled one.
    Trial trial = MakeTrial("w", {Stage("s1"), Stage("s2"), Stage("s3")});
    trial._stages[1]._roadWidth = RoadWidthOverride{false, 24.0f};
    trial._stages[2]._roadWidth = RoadWidthOverride{true, 22.0f};
    trial._stages[2]._driversNumber = 4;
    TrialTrackLocation location(trial);
    // Past the stages the answers are defaults: no parts, one driver and a width of 20. That
    // differs from a real stage without an override, whose width is 0.
    EXPECT_TRUE(location.ConfigurationFor(4).empty());
    EXPECT_EQ(location.DriversNumberFor(4), 1);
    EXPECT_EQ(location.RoadWithFor(4), 20.0f);
    EXPECT_EQ(location.EnvironmentLevelFor(3), 11);
    EXPECT_EQ(location.RoadWithFor(1), 0.0f) << "no override";
    EXPECT_FALSE(location.IsRoadWidthAppliedFor(1));
    // The width is reported even while the override is disabled, so callers must ask
    // IsRoadWidthAppliedFor before using it.
    EXPECT_EQ(location.RoadWithFor(2), 24.0f);
    EXPECT_FALSE(location.IsRoadWidthAppliedFor(2)) << "the override is disabled";
    EXPECT_TRUE(location.IsRoadWidthAppliedFor(3));
    EXPECT_EQ(location.DriversNumberFor(3), 4);
    EXPECT_EQ(location.ConfigurationFor(1), trial._stages[0]._parts);
    // Turns a stage index, from 0, into a level, from 1.
    EXPECT_EQ(TrialTrackLocation::LevelFor(0), 1);
    EXPECT_FALSE(location.RivalSlowdownAllowed());
    EXPECT_FLOAT_EQ(location.MaxSpeedBoost(), 0.8f);
    EXPECT_FLOAT_EQ(location.PerformanceMultiplier(), 0.85f);
}

TEST(TrialStageTicketTest, TicketsOutsideTheStagesAreInvalidAndTheLastHasNoNext)
{
    const Trial trial = MakeTrial("t", {Stage("a"), Stage("b")});
    // With two stages only indices 0 and 1 are valid; these try one below, one above, and a null
    // trial with an otherwise fine index.
    EXPECT_FALSE((TrialStageTicket{&trial, -1, false}).IsValid());
    EXPECT_FALSE((TrialStageTicket{&trial, 2, false}).IsValid());
    EXPECT_FALSE((TrialStageTicket{nullptr, 0, false}).IsValid());
    EXPECT_FALSE((TrialStageTicket{nullptr, 0, false}).HasNext());
    const TrialStageTicket last{&trial, 1, false};
    EXPECT_FALSE(last.HasNext());
    // Next may be called on the last stage: it gives an invalid ticket rather than failing.
    EXPECT_FALSE(last.Next().IsValid());
    EXPECT_TRUE((TrialStageTicket{&trial, 0, false}).HasNext());
    EXPECT_TRUE(last.AsRestart().IsRestart);
    // A default trial has no stages, so the search ends without a match.
    EXPECT_EQ(Trial().IndexOf("a"), Trial::NotFoundIndex);
}

} // namespace
} // namespace CodeBase::Trials
