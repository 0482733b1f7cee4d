// Physics step cost on a race-sized world: a 5,000-triangle track, five car
// bodies driven by scripted velocities, one ground ray per car per step.
//
//   BM_PhysicsWorldStep    our PhysicsWorld with components, as the game runs it
//   BM_BareBulletStep      the same world in Bullet alone (PhysicsBaseline), with
//                          the same seam smoothing and rays, so both do the same
//                          work: equal grounded shares, contact pairs, manifolds
//   BM_PhysicsOverhead     both, interleaved; reports wrapped / bare - 1
//                          (goal: below 0.25)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBaseline.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace Engine;

constexpr float Dt = 0.02f;
constexpr int Cars = 5;
constexpr int Cells = 50; // 50 x 50 quads = 5,000 triangles
constexpr float TrackSize = 200.0f;

// Gently rolling ground, so that contacts keep changing.
MeshPtr TrackMesh()
{
    auto mesh = std::make_shared<Mesh>("Track");
    std::vector<Vector3> vertices;
    const float step = TrackSize / Cells;
    for (int z = 0; z <= Cells; ++z) {
        for (int x = 0; x <= Cells; ++x) {
            const float px = -TrackSize / 2 + step * static_cast<float>(x);
            const float pz = -TrackSize / 2 + step * static_cast<float>(z);
            vertices.emplace_back(px, 0.6f * std::sin(px * 0.07f) * std::cos(pz * 0.05f), pz);
        }
    }
    std::vector<std::uint32_t> indices;
    const auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (Cells + 1) + x); };
    for (int z = 0; z < Cells; ++z) {
        for (int x = 0; x < Cells; ++x) {
            indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            indices.insert(indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

// Each car drives its own circle about the centre at 20 m/s, radii 20 to
// 68 m: always on the track and never into another car.
constexpr float Speed = 20.0f;
float RadiusOf(int car)
{
    return 20.0f + 12.0f * static_cast<float>(car);
}
Vector3 StartOf(int car)
{
    return {RadiusOf(car), 1.0f, 0.0f};
}

// Vertical speed stays the body's own, as in the car simulation.
Vector3 ScriptedVelocity(int car, int step, float vertical)
{
    const float heading = -Speed * Dt / RadiusOf(car) * static_cast<float>(step);
    return {Speed * std::sin(heading), vertical, Speed * std::cos(heading)};
}

struct WrappedRace {
    WrappedRace()
    {
        physics.GetLayers().Set(8, "Road");
        roadMask = physics.GetLayers().GetMask({"Road"});
        Object* track = world.CreateObject("Track");
        track->SetLayer(8);
        track->AddComponent<MeshCollider>(TrackMesh());
        const PhysicsBaseline::CarShape shape;
        for (int i = 0; i < Cars; ++i) {
            Object* car = world.CreateObject("Car");
            car->SetLayer(9);
            car->GetTransform().SetPosition(StartOf(i));
            car->AddComponent<BoxCollider>(shape.boxSize, shape.boxCenter);
            for (const Vector3& at : shape.wheels) {
                Object* wheel = world.CreateObject("Wheel", car);
                wheel->SetLayer(9);
                wheel->GetTransform().SetLocalPosition(at);
                wheel->AddComponent<SphereCollider>(shape.wheelRadius);
            }
            Rigidbody& body = car->AddComponent<Rigidbody>();
            body.SetMass(shape.mass);
            body.SetSleepingAllowed(false);
            // Bullet alone has no drag of this kind: leave it out of the comparison.
            body.SetAngularDrag(0.0f);
            bodies.push_back(&body);
        }
    }

    void Step()
    {
        for (int i = 0; i < Cars; ++i) {
            Rigidbody& body = *bodies[static_cast<std::size_t>(i)];
            body.SetVelocity(ScriptedVelocity(i, steps, body.Velocity().y));
            grounded += physics.Raycast(body.Position() + Vector3(0.0f, 0.5f, 0.0f), Vector3::Down(), 2.5f, roadMask)
                ? 1
                : 0;
        }
        physics.OnPhysicsStep(Dt);
        physics.OnAfterPhysicsStep();
        ++steps;
    }

    World world;
    PhysicsWorld& physics = PhysicsWorld::Get(world);
    LayerMask roadMask = 0;
    std::vector<Rigidbody*> bodies;
    int steps = 0;
    long grounded = 0;
};

// The same car with the inertia our layer gives it, so both worlds move alike.
PhysicsBaseline::CarShape BareCar()
{
    static const Vector3 inertia = [] {
        WrappedRace race;
        return race.bodies.front()->InertiaTensor();
    }();
    PhysicsBaseline::CarShape shape;
    shape.inertia = inertia;
    return shape;
}

struct BareRace {
    BareRace()
        : track(TrackMesh())
        , bullet(*track)
    {
        for (int i = 0; i < Cars; ++i)
            bullet.AddCar(BareCar(), StartOf(i));
    }

    void Step()
    {
        for (int i = 0; i < Cars; ++i) {
            bullet.SetVelocity(i, ScriptedVelocity(i, steps, bullet.Velocity(i).y));
            grounded += bullet.GroundRay(i, 0.5f, 2.5f) ? 1 : 0;
        }
        bullet.Step(Dt);
        ++steps;
    }

    MeshPtr track;
    PhysicsBaseline bullet;
    int steps = 0;
    long grounded = 0;
};

template <typename Race> void Settle(Race& race)
{
    for (int i = 0; i < 50; ++i)
        race.Step();
}

void BM_PhysicsWorldStep(benchmark::State& state)
{
    WrappedRace race;
    Settle(race);
    for (auto _ : state)
        race.Step();
    state.SetItemsProcessed(state.iterations());
    state.counters["steps_per_s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["grounded_share"] = static_cast<double>(race.grounded) / (Cars * race.steps);
    state.counters["contact_pairs"] = race.physics.Counters().contactPairs;
    state.counters["manifolds"] = race.physics.Counters().manifolds;
    state.counters["bodies"] = race.physics.Counters().bodies;
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state)
{
    BareRace race;
    Settle(race);
    for (auto _ : state)
        race.Step();
    state.SetItemsProcessed(state.iterations());
    state.counters["steps_per_s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["grounded_share"] = static_cast<double>(race.grounded) / (Cars * race.steps);
    state.counters["contact_pairs"] = race.bullet.ContactPairs();
    state.counters["manifolds"] = race.bullet.Manifolds();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

// Interleaved runs of 200 steps each, so that both see the same machine load.
void BM_PhysicsOverhead(benchmark::State& state)
{
    WrappedRace wrapped;
    BareRace bare;
    Settle(wrapped);
    Settle(bare);
    using Clock = std::chrono::steady_clock;
    double wrappedSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 200; ++i)
            wrapped.Step();
        const auto t1 = Clock::now();
        for (int i = 0; i < 200; ++i)
            bare.Step();
        const auto t2 = Clock::now();
        wrappedSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["overhead"] = bareSeconds > 0.0 ? wrappedSeconds / bareSeconds - 1.0 : 0.0;
    state.counters["wrapped_us_per_step"] = 1e6 * wrappedSeconds / (200.0 * static_cast<double>(state.iterations()));
    state.counters["bare_us_per_step"] = 1e6 * bareSeconds / (200.0 * static_cast<double>(state.iterations()));
    // The same work on both sides: cars on the ground as often, as many touching pairs.
    state.counters["wrapped_grounded_share"] = static_cast<double>(wrapped.grounded) / (Cars * wrapped.steps);
    state.counters["bare_grounded_share"] = static_cast<double>(bare.grounded) / (Cars * bare.steps);
    state.counters["wrapped_contact_pairs"] = wrapped.physics.Counters().contactPairs;
    state.counters["bare_contact_pairs"] = bare.bullet.ContactPairs();
    state.counters["wrapped_manifolds"] = wrapped.physics.Counters().manifolds;
    state.counters["bare_manifolds"] = bare.bullet.Manifolds();
}
BENCHMARK(BM_PhysicsOverhead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
