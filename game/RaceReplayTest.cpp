// The replay of the last race in the whole gameplay scene: what a playback
// shows against what was recorded, its actions, its stop rule, its timeline
// and its gates, and that recording leaves the race as it would have run.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "cars/CarController.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/GameLoopState.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "game/testing/TestTrackData.h"
#include "cars/OpponentElimination.h"
#include "race/CarReplayActor.h"
#include "race/CarSoundReplayActor.h"
#include "cars/FeverModeController.h"
#include "race/EliminationReplayObserver.h"
#include "race/FinishFireworks.h"
#include "race/IRaceReplay.h"
#include "race/RaceReplay.h"
#include "race/RivalBrain.h"
#include "race/RouteAutopilot.h"
#include "ui/RaceReplayScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/ReplayControl.h"
#include "ui/SteeringWheelReplayActor.h"

namespace {

using CodeBase::Race::CarReplayActor;
using CodeBase::Race::RaceReplay;
using CodeBase::Testing::GameRig;

// The content with the development test track raced by `drivers` cars.
std::filesystem::path TestTrackFolder(int drivers)
{
    return CodeBase::Testing::ProcessTestTrackData(SKYPORT_DATA_DIR, "replay", drivers);
}

// A booted game standing before a race at the chosen level. The defaults, 4096 MB and level 6, are
// ones at which a replay is offered; the gate tests below show that 1024 MB or level 5 is refused.
struct ReplayRig {
    GameRig rig;

    explicit ReplayRig(int memoryMb = 4096, int level = 6, std::filesystem::path data = SKYPORT_DATA_DIR)
        : rig({}, std::move(data))
    {
        // Set before Boot, so that whatever reads the memory size during start-up sees the test's
        // value. The other device details stay as they were.
        Engine::DeviceInfo info = rig.device.Info();
        info.SystemMemorySizeMb = memoryMb;
        rig.device.SetInfo(info);
        rig.Boot();
        EXPECT_TRUE(rig.RunUntilState("GameLoopState"));
        Progress().LevelId = level;
        // The first race was built before the level was changed, so the state is entered again to
        // build one for the new level.
        rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>();
    }

    CodeBase::Data::PlayerProgress& Progress()
    {
        return rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>().Progress();
    }
    // A cast to a reference throws when the registered service is of another type, so a wrong
    // service fails the test at once.
    RaceReplay& Replay() { return dynamic_cast<RaceReplay&>(rig.Service<CodeBase::Race::IRaceReplay>()); }
    double GameTime() { return rig.world.GetTime().time; }

    // Starts the race with the player's car on the route.
    void StartDriving()
    {
        WorldManager& world = *Managers::World();
        auto* car = world.PlayerCar();
        ASSERT_NE(car, nullptr);
        // Added before the start, so the car is steered from the first step of the race without
        // any input.
        car->GetObject()->AddComponent<CodeBase::Race::RouteAutopilot>().Follow(world.Track()->Route());
        world.StartRace(false, false);
        // Recording waits for the actors to be collected, which takes up to 3 frames. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(rig.RunUntil([&] { return Replay().IsRecording(); }, 3));
    }
    // Ends the race with a fall and waits for the control.
    void FallAndWaitForControl()
    {
        Managers::World()->OnLose(0);
        // Recording runs on for 0.8 s after a fall, 48 frames at 60 a second, so 60 frames leave
        // room for the control to appear.
        ASSERT_TRUE(rig.RunUntil([&] { return Replay().HasControl(); }, 60));
    }
    // Null without a car or without an actor on it, so tests check the result before using it.
    CarReplayActor* PlayerActor()
    {
        auto* car = Managers::World()->PlayerCar();
        return car ? car->GetObject()->GetComponent<CarReplayActor>() : nullptr;
    }
};

TEST(RaceReplayPlayback, PosesAtSampledStepsAreTheRecordedOnesAndActionsPlayAtTheirFramesInOrder)
{
    ReplayRig r;
    r.StartDriving();
    std::vector<int> recordedAt;
    std::vector<int> playedAt;
    for (int mark = 0; mark < 3; ++mark) {
        // The marks come after 20, 35 and 50 more frames, so the three actions lie at different
        // and unevenly spaced frames.
        r.rig.RunUntil([] { return false; }, 20 + 15 * mark);
        // The count at this moment is the frame at which playback should run the action; the two
        // lists are compared at the end.
        recordedAt.push_back(r.Replay().RecordedFrames());
        r.Replay().RecordAction([&r, &playedAt, mark] {
            playedAt.push_back(r.Replay().ReplayFrame());
            EXPECT_EQ(static_cast<int>(playedAt.size()) - 1, mark) << "actions play in recording order";
        });
    }
    r.FallAndWaitForControl();
    CarReplayActor* actor = r.PlayerActor();
    ASSERT_NE(actor, nullptr);
    const int recorded = r.Replay().RecordedFrames();
    // There is one state for each recorded frame, so a frame number can index States() directly
    // below.
    ASSERT_EQ(static_cast<int>(actor->States().size()), recorded);
    EXPECT_TRUE(playedAt.empty()) << "recording never plays an action";

    r.Replay().Replay();
    EXPECT_TRUE(r.Replay().IsPlaying());
    EXPECT_TRUE(Managers::UI()->IsShown<CodeBase::UI::RaceReplayScreen>());
    auto* car = Managers::World()->PlayerCar();
    int sampled = 0;
    // Recorded frames are steps of 0.02 s: 100 of them last 2 s, or 120 rendered frames at 60 a
    // second, well inside the limit of 100 * 2 + 120 = 320.
    ASSERT_TRUE(r.rig.RunUntil(
        [&] {
            // Frame 0 also divides by 25, so the lower bound is what keeps frame - 2 in range. The
            // first sample is frame 25, which compares values with state 24 and the position with
            // state 23.
            const int frame = r.Replay().ReplayFrame();
            if (r.Replay().IsPlaying() && frame >= 2 && frame % 25 == 0) {
                // The last step played frame f - 1: its values show at once,
                // its pose is the kinematic move that lands in the next step,
                // so the body stands at frame f - 2's pose.
                const auto& played = actor->States()[static_cast<std::size_t>(frame - 1)].Sim;
                const auto& landed = actor->States()[static_cast<std::size_t>(frame - 2)].Sim;
                const auto shown = car->CaptureSimState();
                // These comparisons are exact, so a playback that only came close to the recording
                // would fail.
                EXPECT_EQ(shown.Position, landed.Position) << "frame " << frame;
                EXPECT_EQ(shown.SteeringAmount, played.SteeringAmount) << "frame " << frame;
                EXPECT_EQ(shown.DriftAngle, played.DriftAngle) << "frame " << frame;
                EXPECT_EQ(shown.CurrentSpeed, played.CurrentSpeed) << "frame " << frame;
                ++sampled;
            }
            return !r.Replay().IsPlaying();
        },
        recorded * 2 + 120));
    // Without this the test could pass with no comparison made at all.
    EXPECT_GE(sampled, 3);
    EXPECT_EQ(playedAt, recordedAt);
    // Back on the screen shown before, with the start button.
    ASSERT_TRUE(r.rig.RunUntil([] { return !Managers::UI()->IsShown<CodeBase::UI::RaceReplayScreen>(); }, 3));

    // A second playback shows the same race again.
    playedAt.clear();
    // Emptying the list lets the order check inside the actions count from mark 0 again and leaves
    // only the second playback to compare.
    r.rig.RunUntil([] { return false; }, 5);
    r.Replay().Replay();
    ASSERT_TRUE(r.rig.RunUntil([&] { return !r.Replay().IsPlaying(); }, recorded * 2 + 120));
    EXPECT_EQ(playedAt, recordedAt);
}

TEST(RaceReplayPlayback, ReplayedBodiesAreKinematicWithTheirControlsOff)
{
    ReplayRig r;
    r.StartDriving();
    r.rig.RunUntil([] { return false; }, 40);
    r.FallAndWaitForControl();
    r.Replay().Replay();
    auto* car = Managers::World()->PlayerCar();
    // Checked with no frame run since Replay(), so the call itself must make the switch. The
    // recorded poses move the body, and neither the controller nor the forces of physics may move
    // it as well.
    EXPECT_FALSE(car->Enabled());
    EXPECT_TRUE(car->GetObject()->GetComponent<Engine::Rigidbody>()->IsKinematic());
}

TEST(RaceReplayStop, TwentyNineFramesLeftChangeNothingAndThirtyEndAfterOneMoreStep)
{
    ReplayRig r;
    r.StartDriving();
    // 120 frames are 2 s, or about 100 recorded steps, so that recorded - 40 is well above zero.
    r.rig.RunUntil([] { return false; }, 120);
    r.FallAndWaitForControl();
    const int recorded = r.Replay().RecordedFrames();
    r.Replay().Replay();
    // Up to 30 frames left: stop still ends it early.
    ASSERT_TRUE(r.rig.RunUntil([&] { return r.Replay().ReplayFrame() >= recorded - 40; }, recorded * 2));
    r.Replay().StopReplay();
    EXPECT_FALSE(r.Replay().IsPlaying());
    // Stopping jumps to the last recorded frame and ends IsPlaying at once, but that frame is
    // still played by the next step. With 150 recorded frames the counter goes to 149 and then to
    // 150.
    EXPECT_EQ(r.Replay().ReplayFrame(), recorded - 1);
    ASSERT_TRUE(r.rig.RunUntil([&] { return r.Replay().ReplayFrame() == recorded; }, 3));

    // Again, now stopped with 29 frames left: nothing changes.
    ASSERT_TRUE(r.rig.RunUntil([] { return !Managers::UI()->IsShown<CodeBase::UI::RaceReplayScreen>(); }, 3));
    r.Replay().Replay();
    ASSERT_TRUE(r.rig.RunUntil([&] { return r.Replay().ReplayFrame() == recorded - 29; }, recorded * 2));
    // One frame fewer than the 30 at which a stop still counts. With 150 recorded frames this is
    // frame 121, and both the frame and the playing state must stay as they are.
    r.Replay().StopReplay();
    EXPECT_TRUE(r.Replay().IsPlaying());
    EXPECT_EQ(r.Replay().ReplayFrame(), recorded - 29);
}

TEST(RaceReplayTimeline, AFinishRecordsOnFor4Point1GameSecondsThenTheControlShows)
{
    ReplayRig r;
    r.StartDriving();
    r.rig.RunUntil([] { return false; }, 30);
    const double finishedAt = r.GameTime();
    Managers::World()->OnFinish(0);
    EXPECT_TRUE(r.Replay().IsRecording());
    // Measured in game time because the finish slows the game. At full speed 4.1 s would be 246
    // frames; the limit of 2000 leaves room for the slowdown.
    ASSERT_TRUE(r.rig.RunUntil([&] { return r.Replay().HasControl(); }, 2000));
    const double stoppedAfter = r.GameTime() - finishedAt;
    // 4.1 s of game time (slowed by the finish), then the step that notices.
    EXPECT_GE(stoppedAfter, RaceReplay::StopAfterFinish);
    EXPECT_LT(stoppedAfter, RaceReplay::StopAfterFinish + 0.1);
}

TEST(RaceReplayTimeline, ARaceStartedBeforeTheActorsAreCollectedRecordsFromTheCollection)
{
    ReplayRig r;
    Managers::World()->StartRace(false, false);
    // Read before any frame has run: starting the race does not start the recording while the
    // actors are still to be collected.
    EXPECT_FALSE(r.Replay().IsRecording());
    EXPECT_FALSE(r.Replay().IsCollected());
    ASSERT_TRUE(r.rig.RunUntil([&] { return r.Replay().IsRecording(); }, 3));
    EXPECT_EQ(r.Replay().RecordedFrames(), 0) << "the frames before the collection are not recorded";
    EXPECT_GT(r.Replay().ActorCount(), 0u);
}

TEST(RaceReplayTimeline, ANewRaceBuiltWhileAStopIsPendingIsLeftAlone)
{
    ReplayRig r;
    r.StartDriving();
    r.rig.RunUntil([] { return false; }, 20);
    // No frame runs between this fall and the next race's start, so the stop it asks for is still
    // pending then.
    Managers::World()->OnLose(0);
    // The next race is built before the old recording's 0.8 s have run out.
    r.rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>();
    Managers::World()->StartRace(false, false);
    ASSERT_TRUE(r.rig.RunUntil([&] { return r.Replay().IsRecording(); }, 3));
    // 90 frames are 1.5 s at 60 a second, well past the 0.8 s, so a stop carried over from the old
    // race would have shown itself.
    r.rig.RunUntil([] { return false; }, 90);
    EXPECT_TRUE(r.Replay().IsRecording()) << "the old race's stop must not end the new recording";
    EXPECT_FALSE(r.Replay().HasControl());
}

TEST(RaceReplayFireworks, TheFinishFireworksFireOnceAndAgainInTheReplayAtTheSameFrame)
{
    ReplayRig r;
    r.StartDriving();
    auto* fireworks = Managers::World()->TrackContainer()->GetComponentInChildren<CodeBase::Race::FinishFireworks>(true);
    ASSERT_NE(fireworks, nullptr) << "the finish line carries the fireworks";
    // -1 stands for not seen yet, so only the first frame at which the counter has moved is kept.
    int firedAt = -1;
    // The autopilot drives to the finish and nothing here ends the race early; the limit is 7200
    // frames, two minutes at 60 a second.
    ASSERT_TRUE(r.rig.RunUntil(
        [&] {
            if (firedAt < 0 && fireworks->TimesFired() > 0)
                firedAt = r.Replay().RecordedFrames();
            return r.Replay().HasControl();
        },
        60 * 120));
    EXPECT_EQ(fireworks->TimesFired(), 1) << "the first racer in play fires them, once";
    EXPECT_EQ(fireworks->TimesShown(), 1);
    r.Replay().Replay();
    int shownAt = -1;
    ASSERT_TRUE(r.rig.RunUntil(
        [&] {
            if (shownAt < 0 && fireworks->TimesShown() == 2)
                shownAt = r.Replay().ReplayFrame();
            return !r.Replay().IsPlaying();
        },
        60 * 120));
    // The two counters differ on purpose: the race raised both to 1, while the playback shows the
    // fireworks again without counting a new firing.
    EXPECT_EQ(fireworks->TimesFired(), 1);
    EXPECT_EQ(fireworks->TimesShown(), 2);
    // Both read after the frame of the step that fired them (give or take the
    // step a frame may add).
    EXPECT_NEAR(shownAt, firedAt, 1);
}

TEST(RaceReplayEliminations, AnOpponentsEliminationIsRecordedOnceAsAnAction)
{
    // Three drivers on the test track, so that the race has rivals to eliminate.
    ReplayRig r(4096, 6, TestTrackFolder(3));
    r.StartDriving();
    const auto& rivals = Managers::World()->Rivals();
    ASSERT_FALSE(rivals.empty());
    Engine::Object* car = rivals.front()->Car()->GetObject();
    auto* elimination = car->GetComponent<CodeBase::Cars::Core::OpponentElimination>();
    ASSERT_NE(elimination, nullptr);
    auto* observer = car->GetComponent<CodeBase::Race::EliminationReplayObserver>();
    ASSERT_NE(observer, nullptr) << "the collection puts the observer on every opponent";
    r.rig.RunUntil([] { return false; }, 40);
    // Other actions may have been recorded by now, so only the difference from this count matters.
    // The event is then raised directly, which tests the observer without needing a real crash.
    const std::size_t before = r.Replay().ActionCount();
    elimination->Eliminated.Invoke(CodeBase::Cars::Core::EliminationType::Exploded);
    EXPECT_TRUE(observer->HasRecorded());
    EXPECT_EQ(r.Replay().ActionCount(), before + 1);
    // One elimination per race: a second report records nothing.
    elimination->Eliminated.Invoke(CodeBase::Cars::Core::EliminationType::Exploded);
    EXPECT_EQ(r.Replay().ActionCount(), before + 1);
}

TEST(RaceReplayFever, AFeverStartedInTheRaceStartsAgainAtItsFrameOfThePlayback)
{
    ReplayRig r;
    r.StartDriving();
    Engine::Object* car = Managers::World()->PlayerCar()->GetObject();
    auto* fever = car->GetComponent<CodeBase::Cars::Core::FeverModeController>();
    auto* actor = car->GetComponent<CodeBase::Race::CarSoundReplayActor>();
    ASSERT_NE(fever, nullptr);
    ASSERT_NE(actor, nullptr);
    std::vector<int> startedAt;
    // One probe serves both runs: it notes the recorded frame count during the race and the replay
    // frame during the playback, so the two entries can be compared directly.
    auto probe = fever->Started.Subscribe([&] {
        startedAt.push_back(r.Replay().IsPlaying() ? r.Replay().ReplayFrame() : r.Replay().RecordedFrames());
    });
    r.rig.RunUntil([] { return false; }, 30);
    fever->SetReplayState(fever->FeverValue(), true); // the controller's own start signal
    r.rig.RunUntil([] { return false; }, 30);
    r.FallAndWaitForControl();
    ASSERT_EQ(startedAt.size(), 1u);
    // The sound actor, like the car's, keeps one state for each recorded frame.
    EXPECT_EQ(static_cast<int>(actor->States().size()), r.Replay().RecordedFrames());
    r.Replay().Replay();
    ASSERT_TRUE(r.rig.RunUntil([&] { return !r.Replay().IsPlaying(); }, 600));
    ASSERT_EQ(startedAt.size(), 2u);
    // Recorded with the step after the start; played in the step of that frame.
    EXPECT_EQ(startedAt[1], startedAt[0]);
}

TEST(RaceReplayMemory, ARecordingKeepsItsFirstStepsUpToTheCapAndPlaysThose)
{
    // A 10-minute race (30,000 steps of 0.02 s) stays under the game's cap.
    static_assert(10 * 60 * 50 < RaceReplay::MaxRecordedFrames);
    ReplayRig r;
    // 100 steps are 2 s of the race. The 150 frames run below are 2.5 s, or 125 steps at normal
    // speed, so the cap is passed.
    r.Replay().SetMaxRecordedFrames(100);
    r.StartDriving();
    r.rig.RunUntil([] { return false; }, 150);
    EXPECT_EQ(r.Replay().RecordedFrames(), 100);
    bool late = false;
    // An action offered past the cap is dropped; the flag shows at the end that the playback did
    // not run it either.
    r.Replay().RecordAction([&late] { late = true; });
    EXPECT_EQ(r.Replay().ActionCount(), 0u) << "past the cap nothing more is kept";
    r.FallAndWaitForControl();
    ASSERT_NE(r.PlayerActor(), nullptr);
    // Still 100 after the fall, so the extra recording time at the end of a race adds nothing past
    // the cap.
    EXPECT_EQ(r.PlayerActor()->States().size(), 100u);
    r.Replay().Replay();
    ASSERT_TRUE(r.rig.RunUntil([&] { return !r.Replay().IsPlaying(); }, 400));
    EXPECT_EQ(r.Replay().ReplayFrame(), 100);
    EXPECT_FALSE(late);
}

TEST(RaceReplayTimeline, ANewRaceDuringAPlaybackEndsItAndGivesTheSteeringBack)
{
    ReplayRig r;
    r.StartDriving();
    r.rig.RunUntil([] { return false; }, 60);
    r.FallAndWaitForControl();
    r.Replay().Replay();
    r.rig.RunUntil([] { return false; }, 20);
    ASSERT_TRUE(r.Replay().IsPlaying());
    EXPECT_FALSE(Managers::Input()->Enabled());
    r.rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>();
    // Read straight after the state change, with no frame between, so building the new race must
    // itself end the playback and give the input back.
    EXPECT_FALSE(r.Replay().IsPlaying());
    EXPECT_TRUE(Managers::Input()->Enabled());
    EXPECT_FALSE(r.Replay().HasControl());
    // The old playback's routine ends without touching the new race.
    Managers::World()->StartRace(false, false);
    ASSERT_TRUE(r.rig.RunUntil([&] { return r.Replay().IsRecording(); }, 3));
    // Gives the old playback's routine time to run on. A replay frame of 0 and an enabled car show
    // that it left the new race alone.
    r.rig.RunUntil([] { return false; }, 60);
    EXPECT_FALSE(r.Replay().IsPlaying());
    EXPECT_EQ(r.Replay().ReplayFrame(), 0);
    EXPECT_TRUE(Managers::World()->PlayerCar()->Enabled());
}

TEST(RaceReplayControl, TheStopButtonGrowsIn2Point5SecondsIntoThePlaybackAndTheStartButtonSlidesBackAfter)
{
    ReplayRig r;
    r.StartDriving();
    // The stop button comes 2.5 s into the playback, so the recording must last longer: 200 frames
    // are 3.3 s at 60 a second.
    r.rig.RunUntil([] { return false; }, 200);
    r.FallAndWaitForControl();
    auto* control = Managers::UI()->UiRoot()->GetComponentInChildren<CodeBase::UI::ReplayControl>(true);
    ASSERT_NE(control, nullptr);
    Engine::Object* start = control->StartButton()->GetObject();
    Engine::Object* stop = control->StopButton()->GetObject();
    r.rig.RunUntil([] { return false; }, 20);
    EXPECT_TRUE(start->ActiveSelf());
    EXPECT_FALSE(stop->ActiveSelf());

    control->StartButton()->GetComponent<Engine::Button>()->Press();
    ASSERT_TRUE(r.Replay().IsPlaying());
    const double pressed = r.GameTime();
    // The button is active at once but has no size yet, so its scale, not its active flag, tells
    // when it appears.
    EXPECT_TRUE(stop->ActiveSelf());
    float stopScale = 0.0f;
    r.rig.RunUntil(
        [&] {
            stopScale = stop->GetTransform().LocalScale().x;
            return stopScale > 0.0f;
        },
        400);
    EXPECT_GE(r.GameTime() - pressed, CodeBase::UI::StopReplayButton::ShowDelay);
    EXPECT_LT(r.GameTime() - pressed, CodeBase::UI::StopReplayButton::ShowDelay + 0.1);
    ASSERT_TRUE(r.rig.RunUntil([&] { return !start->ActiveSelf(); }, 60)) << "the start button slides out";

    ASSERT_TRUE(r.rig.RunUntil([&] { return !r.Replay().IsPlaying(); }, 600));
    ASSERT_TRUE(r.rig.RunUntil([&] { return start->ActiveSelf(); }, 5));
    auto* rect = start->GetComponent<Engine::RectTransform>();
    // The start button is active again but still at its hidden place; the first rise of x above
    // this value marks the beginning of the slide.
    const float hiddenX = rect->AnchoredPosition().x;
    const double ended = r.GameTime();
    ASSERT_TRUE(r.rig.RunUntil([&] { return rect->AnchoredPosition().x > hiddenX; }, 120));
    // Within the frame in which playback ended (1.35 / 60 s of game time).
    EXPECT_GE(r.GameTime() - ended, CodeBase::UI::ReplayControl::StartButtonDelay - 1.35 / 60.0);
    // 1.35 / 60 is 0.0225 s, so the accepted window is 0.045 s wide around StartButtonDelay.
    EXPECT_LT(r.GameTime() - ended, CodeBase::UI::ReplayControl::StartButtonDelay + 1.35 / 60.0);
    ASSERT_TRUE(r.rig.RunUntil([&] { return !stop->ActiveSelf(); }, 60)) << "the stop button shrinks away";
}

struct MemoryCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    int memoryMb;
    int level;
    bool control;
};

class ReplayControlGate : public ::testing::TestWithParam<MemoryCase> { };

TEST_P(ReplayControlGate, TheControlShowsOnlyWhereAReplayIsOffered)
{
    ReplayRig r(GetParam().memoryMb, GetParam().level);
    Managers::World()->StartRace(false, false);
    r.rig.RunUntil([] { return false; }, 30);
    Managers::World()->OnLose(0);
    // As long as FallAndWaitForControl waits, so a control that is missing now is not merely late.
    r.rig.RunUntil([] { return false; }, 60);
    EXPECT_EQ(r.Replay().HasControl(), GetParam().control);
    // The service's answer and the UI must agree: where no replay is offered, the control does not
    // exist even as a hidden object.
    EXPECT_EQ(Managers::UI()->UiRoot()->GetComponentInChildren<CodeBase::UI::ReplayControl>(true) != nullptr,
        GetParam().control);
}

// The cases sit on the edges: 1024 MB is refused and 1025 accepted, level 5 is refused and 6
// accepted. Each refusal meets the other condition, so it has a single cause.
INSTANTIATE_TEST_SUITE_P(Devices, ReplayControlGate,
    ::testing::Values(MemoryCase{"ExactlyOneGigabyte", 1024, 8, false}, MemoryCase{"JustOverOneGigabyte", 1025, 6, true},
        MemoryCase{"BelowLevelSix", 4096, 5, false}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

TEST(RaceReplayGate, ABonusTrackNeverOffersAReplay)
{
    // Memory and level both allow a replay here, which leaves the bonus track as the only reason
    // for refusing one.
    ReplayRig r(4096, 8);
    r.Replay().SetBonusTrackQuery([] { return true; });
    // The rig has already built a race, so the state is entered again to build one under the new
    // query.
    r.rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>();
    EXPECT_FALSE(r.Replay().IsEnabled());
    Managers::World()->StartRace(false, false);
    r.rig.RunUntil([] { return false; }, 30);
    EXPECT_FALSE(r.Replay().IsRecording());
    Managers::World()->OnLose(0);
    r.rig.RunUntil([] { return false; }, 60);
    EXPECT_FALSE(r.Replay().HasControl());
}

// The race's hash without a replay (1024 MB) and with one recording it.
std::vector<float> RaceEndPose(int memoryMb)
{
    ReplayRig r(memoryMb, 6);
    WorldManager& world = *Managers::World();
    auto* car = world.PlayerCar();
    // Set up by hand because StartDriving waits for a recording, and at 1024 MB none ever begins.
    car->GetObject()->AddComponent<CodeBase::Race::RouteAutopilot>().Follow(world.Track()->Route());
    world.StartRace(false, false);
    r.rig.RunUntil([] { return false; }, 400);
    std::vector<float> pose;
    for (float f : car->CaptureSimState().ToFloats())
        pose.push_back(f);
    return pose;
}

TEST(RaceReplayRecording, RecordingLeavesTheRaceAsItWouldHaveRun)
{
    // Both runs use the same level and differ only in memory size. The floats must match exactly,
    // so even a rounding difference caused by recording would fail.
    EXPECT_EQ(RaceEndPose(1024), RaceEndPose(4096));
}

TEST(RaceReplayWheel, FullRightLockReachesMinus72DegreesAsymptotically)
{
    using Wheel = CodeBase::UI::SteeringWheelReplayActor;
    float angle = 0.0f;
    // Each step covers 65 % of what is left to -72: first 46.8, then 0.65 * 25.2 = 16.38 to reach
    // -63.18, then 0.65 * 8.82 = 5.733 to reach -68.913.
    const float expected[] = {-46.8f, -63.18f, -68.913f};
    for (float e : expected) {
        angle = Wheel::Step(angle, 1.0f);
        EXPECT_NEAR(angle, e, 1e-3f);
    }
    // Each step leaves 35 % of the gap, so after 60 more the rest is far below the tolerance.
    for (int i = 0; i < 60; ++i)
        angle = Wheel::Step(angle, 1.0f);
    EXPECT_NEAR(angle, -72.0f, 1e-4f);
    EXPECT_GT(angle, -72.0001f) << "never past full lock";
}

} // namespace
