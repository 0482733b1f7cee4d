// The replay's memory and cost: one headless campaign race at level 25 on the
// development test track against four rivals, recorded from the press of
// play until the replay's control shows, then played back once.
//
// Counters: bytes_per_min, the recorded states per minute of game time (the
// goal: the 15 minutes a recording keeps stay under 64 MB); frames, the
// steps recorded; record_us_per_step and play_us_per_step, the wall time a
// physics step costs while recording and while playing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "GameRig.h"
#include "core/AllServices.h"
#include "core/WorldServices.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/Managers.h"
#include "game/RaceTestDriver.h"
#include "race/CarReplayActor.h"
#include "race/CarSoundReplayActor.h"
#include "race/IRaceReplay.h"
#include "race/RaceReplay.h"
#include "race/SimpleReplayActor.h"
#include "race/SpectatorReplayActor.h"

namespace {

using Clock = std::chrono::steady_clock;
using CodeBase::Infrastructure::GameComposition;
using CodeBase::Infrastructure::RaceTestDriver;

constexpr int Level = 25;
// 36,000 frames, a ceiling for both the race loop and the playback loop, so a race that never ends
// cannot hang the run.
constexpr int FrameLimit = 60 * 60 * 10;

// Adds up the stored elements of every Actor found under root. It counts size, not reserved
// capacity, nor memory that an element itself points to. The decay strips a reference from the
// return type, which otherwise could not name value_type.
template <typename Actor> std::size_t StateBytes(Engine::Object& root)
{
    std::size_t bytes = 0;
    for (const Actor* actor : root.GetComponentsInChildren<Actor>(true))
        bytes += actor->States().size() * sizeof(typename std::decay_t<decltype(actor->States())>::value_type);
    return bytes;
}

void RecordAndPlay(benchmark::State& state)
{
    double bytesPerMinute = 0.0, frames = 0.0, recordStep = 0.0, playStep = 0.0;
    for (auto _ : state) {
        // Each iteration composes a new game, so no recording carries over. Five drivers are the
        // player and four rivals.
        GameComposition game(Bench::GameAt(Bench::TestTrackData("replaybench", 5), Level));
        if (!game.Boot())
            throw std::runtime_error("no scene Initial");
        RaceTestDriver driver(game.World(), {.autopilot = true, .races = 1, .report = {}});
        CodeBase::Race::RaceReplay* replay = nullptr;
        Clock::time_point started{};
        int frame = 0;
        for (; frame < FrameLimit; ++frame) {
            game.Frame(Engine::Time::HeadlessFrameSeconds);
            // The services may not exist in the first frames, so the lookup repeats until it
            // succeeds. The cast to the concrete class gives access to RecordedFrames and the
            // playback state.
            if (!replay)
                if (auto* services = CodeBase::Infrastructure::Services::WorldServices::Of(game.World()))
                    replay = dynamic_cast<CodeBase::Race::RaceReplay*>(
                        services->Single<CodeBase::Race::IRaceReplay>());
            // A default time point means "not started", so the clock is set once, after the first
            // frame that shows recording under way. Boot and menus stay out of the figure.
            if (replay && replay->IsRecording() && started == Clock::time_point{})
                started = Clock::now();
            // Leaves before driver.Update, so the driver does not act once the replay's control is
            // showing.
            if (replay && replay->HasControl())
                break;
            driver.Update();
        }
        // Also reached when the frame limit ran out; going on would measure an incomplete race.
        if (!replay || !replay->HasControl())
            throw std::runtime_error("the race recorded no replay");
        // Wall time of whole game frames, not of the recording code alone.
        const double recordWall = std::chrono::duration<double>(Clock::now() - started).count();
        const int recorded = replay->RecordedFrames();
        Engine::Object* root = Managers::World()->Root();
        // Starts one level higher when the root has a parent, so that actors beside the root are
        // counted too.
        Engine::Object* search = root->GetTransform().Parent() ? &root->GetTransform().Parent()->GetObject() : root;
        const std::size_t bytes = StateBytes<CodeBase::Race::CarReplayActor>(*search)
            + StateBytes<CodeBase::Race::SimpleReplayActor>(*search)
            + StateBytes<CodeBase::Race::SpectatorReplayActor>(*search)
            + StateBytes<CodeBase::Race::CarSoundReplayActor>(*search);
        // A recorded step is 0.02 s of game time, so 9,000 steps make 3 minutes.
        const double minutes = recorded * 0.02 / 60.0;
        bytesPerMinute += static_cast<double>(bytes) / minutes;
        frames += recorded;
        recordStep += recordWall / recorded;

        const auto playStarted = Clock::now();
        replay->Replay();
        // The test for frame 0 keeps the loop going while playback has not yet moved off its
        // start, when IsPlaying alone might end it at once.
        for (int i = 0; i < FrameLimit && (replay->IsPlaying() || replay->ReplayFrame() == 0); ++i)
            game.Frame(Engine::Time::HeadlessFrameSeconds);
        playStep += std::chrono::duration<double>(Clock::now() - playStarted).count() / recorded;
        // Only the recording is reported as the benchmark's time; playback appears in its counter
        // alone.
        state.SetIterationTime(recordWall);
    }
    // The sums cover all iterations, so each counter is an average per race.
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes_per_min"] = bytesPerMinute / n;
    state.counters["frames"] = frames / n;
    state.counters["record_us_per_step"] = 1e6 * recordStep / n;
    state.counters["play_us_per_step"] = 1e6 * playStep / n;
}
BENCHMARK(RecordAndPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
