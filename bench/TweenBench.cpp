// The tween manager's cost per frame with 10,000 tweens running: endless yoyo
// float tweens with mixed easings (the bulk of UI animation), the same with an
// update callback each, and transform scale tweens linked to their objects (a
// liveness check and a transform write per tween). Each iteration is one
// frame of 1/60 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace Engine;

constexpr int TweenCount = 10000;
constexpr float Frame = 1.0f / 60.0f;

const Ease Eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutElastic, Ease::OutBounce, Ease::Linear};

void FloatTweens(benchmark::State& state)
{
    const bool withCallbacks = state.range(0) != 0;
    TweenManager tweens;
    std::vector<float> values(TweenCount, 0.0f);
    long long updates = 0;
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        Tween t
            = tweens.FromTo<float>([v](float x) { *v = x; }, 0.0f, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 500))
                  .SetEase(Eases[i % 6])
                  .SetLoops(-1, LoopType::Yoyo);
        if (withCallbacks)
            t.OnUpdate([&updates] { ++updates; });
    }
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(FloatTweens)->Arg(0)->Arg(1)->ArgNames({"callbacks"})->Unit(benchmark::kMicrosecond);

void TransformTweens(benchmark::State& state)
{
    World world;
    TweenManager& tweens = TweenManager::For(world);
    for (int i = 0; i < TweenCount; ++i) {
        Object* object = world.CreateObject("Tweened");
        tweens.Scale(object->GetTransform(), 2.0f, 1.0f).SetEase(Eases[i % 6]).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state)
        world.Frame(Frame);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(TransformTweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
