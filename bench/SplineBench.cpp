// Spline queries and road-surface building: what track assembly and the
// per-step progress code pay for.
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplineShapes.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Engine;

namespace {

// Queries per timed iteration. Dividing i by it gives parameters from 0 up to 0.99999, so the
// curve's very end at 1 is not queried.
constexpr int Queries = 100000;

// Built on the first call and then kept, so the benchmarks that share it time queries and not
// construction, even when the library re-enters them to settle the iteration count.
const SplineCurve& ThirtyPointRoad()
{
    static const SplineCurve curve(SplineShapes::Winding(30));
    return curve;
}

void EvaluateOnThirtyPoints(benchmark::State& state)
{
    const SplineCurve& curve = ThirtyPointRoad();
    for (auto _ : state) {
        for (int i = 0; i < Queries; ++i)
            benchmark::DoNotOptimize(curve.Evaluate(static_cast<double>(i) / Queries));
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(EvaluateOnThirtyPoints)->Unit(benchmark::kMillisecond);

// The same queries as EvaluateOnThirtyPoints on the same shape, so a difference in time comes from
// the SplineSettings alone.
void EvaluateOnThirtyPointsByMetre(benchmark::State& state)
{
    static const SplineCurve curve(SplineShapes::Winding(30), SplineSettings{false, 10, true});
    for (auto _ : state) {
        for (int i = 0; i < Queries; ++i)
            benchmark::DoNotOptimize(curve.Evaluate(static_cast<double>(i) / Queries));
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(EvaluateOnThirtyPointsByMetre)->Unit(benchmark::kMillisecond);

void ProjectOnThirtyPoints(benchmark::State& state)
{
    const SplineCurve& curve = ThirtyPointRoad();
    // Points scattered over the road, up to 8 m off its centre line.
    std::vector<Vector3> points;
    // The points are made before the timed loop, which keeps the cost of Evaluate out of the
    // Project figure.
    points.reserve(Queries);
    for (int i = 0; i < Queries; ++i) {
        const SplineSample s = curve.Evaluate(static_cast<double>(i) / Queries);
        // The sine sweeps the offset from side to side about every 17 points: i = 0 lies on the
        // centre line, i = 4 gives sin(1.48), about 7.97 m along right.
        points.push_back(s.position + s.right * (8.0f * std::sin(i * 0.37f)) + s.up * 0.5f);
    }
    for (auto _ : state) {
        for (const Vector3& p : points)
            benchmark::DoNotOptimize(curve.Project(p, 3));
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(ProjectOnThirtyPoints)->Unit(benchmark::kMillisecond);

void RebuildRoadSurface500m(benchmark::State& state)
{
    World world;
    Object* road = world.CreateObject("Road");
    Spline& spline = road->AddComponent<Spline>();
    spline.SetPoints(SplineShapes::Winding(25)); // about 500 m
    SplineBlockGenerator& surface = road->AddComponent<SplineBlockGenerator>();
    surface.SetSpline(&spline);
    SplineBlockChannel& channel = surface.GetChannel(0);
    channel.minScale = Vector3{20.0f, 1.0f, 1.0f};
    // The cast drops the fraction, so 499 m would give 249 blocks.
    channel.count = static_cast<int>(spline.Length() / 2.0); // a block every 2 m
    for (auto _ : state) {
        // Nothing changes between iterations, so each one repeats the same full build.
        surface.Rebuild();
        benchmark::DoNotOptimize(surface.GetMesh()->vertices.data());
    }
    state.counters["metres"] = spline.Length();
    // Read after the loop because it describes the mesh left by the last Rebuild.
    state.counters["vertices"] = static_cast<double>(surface.GetMesh()->vertices.size());
}
BENCHMARK(RebuildRoadSurface500m)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
