// Costs of the math and random calls that run per object per frame.
#include <benchmark/benchmark.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"

namespace {

using namespace Engine;

// The result feeds the next turn, so no call can be skipped or run ahead of the one before. A
// rotation keeps length, so v stays finite however many iterations run.
void RotateVector(benchmark::State& state)
{
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    Vector3 v(1.0f, 2.0f, 3.0f);
    for (auto _ : state) {
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(RotateVector);

// Angles also go back in as input here, which times both conversions as one dependent chain.
void EulerRoundTrip(benchmark::State& state)
{
    Vector3 angles(10.0f, 20.0f, 30.0f);
    for (auto _ : state) {
        angles = Quaternion::Euler(angles).EulerAngles();
        benchmark::DoNotOptimize(angles);
    }
}
BENCHMARK(EulerRoundTrip);

void TrsAndInverse(benchmark::State& state)
{
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    for (auto _ : state) {
        // The uneven scale has no zero in it, so the matrix can be inverted. The figure covers
        // building, inverting and one multiplication.
        const Matrix4x4 m = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, q, {1.0f, 2.0f, 1.0f});
        benchmark::DoNotOptimize(m * m.Inverse());
    }
}
BENCHMARK(TrsAndInverse);

void LookRotation(benchmark::State& state)
{
    Vector3 forward(0.3f, -0.2f, 1.0f);
    for (auto _ : state) {
        const Quaternion q = Quaternion::LookRotation(forward);
        benchmark::DoNotOptimize(q);
        // A tiny nudge gives each call a new input; z stays 1, so the direction never becomes
        // zero.
        forward.x += 1e-6f;
    }
}
BENCHMARK(LookRotation);

void RandomRange(benchmark::State& state)
{
    // A fixed seed repeats the same draws every run. One iteration is two draws, one with integer
    // bounds and one with float bounds.
    Random random(42);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.Range(0, 35));
        benchmark::DoNotOptimize(random.Range(-3.3f, 3.3f));
    }
}
BENCHMARK(RandomRange);

} // namespace

BENCHMARK_MAIN();
