// Frame time of the OpenGL backend under SDL's offscreen driver for a scene of
// 20,000 triangles in 200 objects (four materials), drawn one object at a
// time and after static batching, 300 frames each; and their ratio.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/World.h"

#include <chrono>
#include <cstdlib>

using namespace Engine;
using namespace Engine::Testing;

namespace {

constexpr int Objects = 200;
constexpr int TrianglesPerObject = 100; // a 5 x 10 grid of quads, see MakeTile
constexpr int Frames = 300;

// Ties the constant to 50 quads of two triangles. MakeTile writes 5 and 10 out again in its loops,
// so a new grid size has to be changed in both places.
static_assert(5 * 10 * 2 == TrianglesPerObject);

// A 5 x 10 grid of quads: 100 triangles, bent into a low hill so it is lit unevenly.
MeshPtr MakeTile()
{
    auto mesh = std::make_shared<Mesh>("Tile");
    std::vector<std::uint32_t> indices;
    for (int z = 0; z < 10; ++z)
        for (int x = 0; x < 5; ++x) {
            // Cells are 0.4 by 0.2, so the tile measures 2 by 2 units. Neighbouring quads compute
            // a shared corner from the same formula, so their edges meet without gaps.
            auto at = [](float u, float v) { return Vector3{u * 0.4f, 0.15f * std::sin(u + v), v * 0.2f}; };
            AddQuad(*mesh, indices, at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z), Vector3::Up());
        }
    // Indices are gathered over all the quads and handed over once. This must come before
    // RecalculateNormals, which needs the triangles and replaces the plain up normal given to each
    // quad.
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    return mesh;
}

// The two pointers own nothing: the renderer is handed over to the render system installed in
// world, and root is an object created by world.
struct Scene {
    World world;
    GlRenderer* gl = nullptr;
    Object* root = nullptr;
};

// Returns null when no OpenGL context can be made; callers must check that and skip the benchmark.
std::unique_ptr<Scene> MakeScene()
{
    // Has to happen before OpenGl is called, so that the driver choice is in place. A value
    // already set in the environment wins.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetMinimumLevel(LogLevel::Warning);
    auto scene = std::make_unique<Scene>();
    auto backend = OpenGl(540, 960);
    if (!backend)
        return nullptr;
    // Taken before the move below, which leaves backend empty; the timing code needs the pointer
    // to wait for the GPU and read the frame's figures.
    scene->gl = backend.get();
    RenderSystem::Install(scene->world, std::move(backend));

    Object* camera = scene->world.CreateObject("Main Camera");
    camera->GetTransform().SetPosition({4, 14, -10});
    camera->GetTransform().LookAt({4, 0, 12});
    camera->AddComponent<Camera>().SetFieldOfView(70.0f);
    scene->world.CreateObject("Sun")->AddComponent<Light>();

    const char* names[] = {"TrackRoad", "TrackRoadDark", "Sea Port Ground", "Containers"};
    MaterialPtr materials[4];
    for (int i = 0; i < 4; ++i)
        materials[i] = MakeMaterial("Skyport/Lit", names[i], Color::HSVToRGB(i * 0.23f, 0.5f, 0.9f));
    scene->root = scene->world.CreateObject("Track");
    const MeshPtr tileMesh = MakeTile();
    for (int i = 0; i < Objects; ++i) {
        Object* tile = scene->world.CreateObject("Tile", scene->root);
        // Ten tiles to a row, 2.2 apart, which leaves a little more than the tile's width of 2.
        // The division is on integers: tile 37 is column 7, row 3, so x = 15.4 - 6 = 9.4 and z =
        // 6.6.
        tile->GetTransform().SetPosition({(i % 10) * 2.2f - 6.0f, 0.0f, (i / 10) * 2.2f});
        tile->GetTransform().SetEulerAngles({0.0f, i * 17.0f, 0.0f});
        tile->AddComponent<MeshFilter>(tileMesh);
        // Materials alternate from tile to tile, 50 tiles each, while all tiles share one mesh.
        tile->AddComponent<MeshRenderer>(materials[i % 4]);
    }
    return scene;
}

// Seconds per frame over `Frames` frames, the GPU finished each frame.
double TimeFrames(Scene& scene)
{
    scene.world.RunFrames(2); // uploads
    // Empties the GPU's queue so that warm-up work is not charged to the first timed frame.
    scene.gl->WaitForGpu();
    const auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < Frames; ++frame) {
        scene.world.RunFrames(1);
        // Without this wait the clock would mostly measure handing over commands, not drawing
        // them.
        scene.gl->WaitForGpu();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / Frames;
}

void RunScene(benchmark::State& state, bool batched)
{
    auto scene = MakeScene();
    if (!scene) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    // Done before the timed loop, so the cost of combining is not part of the frame time.
    if (batched)
        StaticBatching::Combine(*scene->root);
    double perFrame = 0.0;
    for (auto _ : state) {
        perFrame = TimeFrames(*scene);
        // The benchmarks use manual time, so only this value is reported: 2 ms a frame gives 600
        // ms, without scene building or warm-up.
        state.SetIterationTime(perFrame * Frames);
    }
    state.counters["frame_ms"] = perFrame * 1000.0;
    state.counters["draws"] = scene->gl->LastFrame().drawCalls;
    state.counters["triangles"] = static_cast<double>(scene->gl->LastFrame().triangles);
}

void BM_RenderUnbatched(benchmark::State& state)
{
    RunScene(state, false);
}
void BM_RenderBatched(benchmark::State& state)
{
    RunScene(state, true);
}

// Both in one run, so the ratio compares like with like.
void BM_RenderBatchedToUnbatchedRatio(benchmark::State& state)
{
    auto scene = MakeScene();
    if (!scene) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    double unbatched = 0.0, batched = 0.0;
    for (auto _ : state) {
        unbatched = TimeFrames(*scene);
        // Changes the scene in place and is not undone, so the unbatched timing must come first.
        // It is also why this benchmark is registered for one iteration: a second would start with
        // a scene already combined.
        StaticBatching::Combine(*scene->root);
        batched = TimeFrames(*scene);
        state.SetIterationTime((unbatched + batched) * Frames);
    }
    state.counters["unbatched_ms"] = unbatched * 1000.0;
    state.counters["batched_ms"] = batched * 1000.0;
    // Below 1 means batching is faster: 3 ms against 4 ms gives 0.75.
    state.counters["ratio"] = unbatched > 0.0 ? batched / unbatched : 0.0;
}

} // namespace

BENCHMARK(BM_RenderUnbatched)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBatched)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBatchedToUnbatchedRatio)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
