// The frame loop's own cost: 1,000 objects with 5 components each, 600
// headless frames (10 s of game time at the race time scale), reported per
// frame. "Working" components do a little transform arithmetic in their
// callbacks; the "EmptyCallbacks" baseline overrides the same callbacks with
// empty bodies, so the difference is the work and the rest is the loop;
// "NoCallbacks" overrides none and shows that such components cost nothing
// per frame.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace {

using namespace Engine;

constexpr int ObjectCount = 1000;
constexpr int FramesPerRun = 600;

// --- working components ------------------------------------------------------------
class Mover : public Component {
public:
    void Update() override { GetTransform().Translate({0.0f, 0.0f, GetTime().deltaTime}); }
};
class Integrator : public Component {
public:
    Vector3 velocity{0.0f, 1.0f, 0.0f};
    void FixedUpdate() override
    {
        velocity.y -= 9.81f * GetTime().deltaTime;
        if (velocity.y < -5.0f)
            velocity.y = 5.0f;
    }
};
class Follower : public Component {
public:
    Vector3 seen;
    void LateUpdate() override { seen = GetTransform().Position(); }
};
class Counter : public Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
    void FixedUpdate() override { ++frames; }
};
class Idle : public Component { };

// --- empty callbacks -----------------------------------------------------------------
class EmptyUpdate : public Component {
public:
    void Update() override { }
};
class EmptyFixed : public Component {
public:
    void FixedUpdate() override { }
};
class EmptyLate : public Component {
public:
    void LateUpdate() override { }
};
class EmptyBoth : public Component {
public:
    void Update() override { }
    void FixedUpdate() override { }
};

enum class Kind { Working, EmptyCallbacks, NoCallbacks };

void Populate(World& world, Kind kind)
{
    for (int i = 0; i < ObjectCount; ++i) {
        Object* object = world.CreateObject("object");
        switch (kind) {
        case Kind::Working:
            object->AddComponent<Mover>();
            object->AddComponent<Integrator>();
            object->AddComponent<Follower>();
            object->AddComponent<Counter>();
            object->AddComponent<Idle>();
            break;
        case Kind::EmptyCallbacks:
            object->AddComponent<EmptyUpdate>();
            object->AddComponent<EmptyFixed>();
            object->AddComponent<EmptyLate>();
            object->AddComponent<EmptyBoth>();
            object->AddComponent<Idle>();
            break;
        case Kind::NoCallbacks:
            for (int c = 0; c < 5; ++c)
                object->AddComponent<Idle>();
            break;
        }
    }
}

void RunFrames(benchmark::State& state, Kind kind)
{
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->GetTime().timeScale = 1.35f;
        world->GetTime().fixedDeltaTime = 0.02f;
        Populate(*world, kind);
        world->Frame(Time::HeadlessFrameSeconds); // Start everything outside the timing
        state.ResumeTiming();
        world->RunFrames(FramesPerRun);
        frames += FramesPerRun;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // Microseconds of loop per frame.
    state.counters["frame_us"] = benchmark::Counter(
        static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SceneFrames_Working(benchmark::State& state)
{
    RunFrames(state, Kind::Working);
}
void BM_SceneFrames_EmptyCallbacks(benchmark::State& state)
{
    RunFrames(state, Kind::EmptyCallbacks);
}
void BM_SceneFrames_NoCallbacks(benchmark::State& state)
{
    RunFrames(state, Kind::NoCallbacks);
}

} // namespace

BENCHMARK(BM_SceneFrames_Working)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrames_EmptyCallbacks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrames_NoCallbacks)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
