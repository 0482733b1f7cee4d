/*
 * Checks that waking a flat ground builds its mesh, shares it with the collider and removes the
 * spline and generator. The Apron helper prepares an inactive ground, so a test can still move it
 * before SetActive(true) sets off the build. The other cases leave out the collider or the
 * surface.
 */
#include "track/FlatGround.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineSurfaceGenerator.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

// A square apron 40 m across, outlined by a closed spline on an inactive
// object so that its references are set before it wakes, as a template sets them.
struct Apron {
    explicit Apron(Engine::World& world, bool withCollider = true)
    {
        ground = world.CreateObject("Apron");
        // Must come before the components are added: on an active object FlatGround could wake
        // before SetSurface is called, and would report a missing generator.
        ground->SetActive(false);
        auto& outline = ground->AddComponent<Engine::Spline>();
        outline.SetClosed(true);
        outline.SetPoints({Engine::SplinePoint({-20, 0, -20}), Engine::SplinePoint({-20, 0, 20}),
            Engine::SplinePoint({20, 0, 20}), Engine::SplinePoint({20, 0, -20})});
        // The surface is a child of the ground, so it moves with it and the tests can find its
        // components by searching below the ground.
        Engine::Object* surfaceObject = world.CreateObject("Surface", ground);
        surfaceObject->AddComponent<Engine::MeshFilter>();
        surface = &surfaceObject->AddComponent<Engine::SplineSurfaceGenerator>();
        surface->SetSpline(&outline);
        auto& flat = ground->AddComponent<FlatGround>();
        flat.SetSurface(surface);
        if (withCollider)
            flat.SetCollider(&surfaceObject->AddComponent<Engine::MeshCollider>());
        // Kept because the filter outlives the generator and holds the drawn mesh that the tests
        // inspect.
        filter = surfaceObject->GetComponent<Engine::MeshFilter>();
    }

    Engine::Object* ground = nullptr;
    Engine::SplineSurfaceGenerator* surface = nullptr;
    Engine::MeshFilter* filter = nullptr;
};

TEST(FlatGroundTest, WakingBuildsTheGroundOnceAndDropsWhatBuiltIt)
{
    Engine::World world;
    Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Get(world);
    Apron apron(world);
    // Moved while still inactive, so the build has to use the new place. The apron then spans x
    // from 80 to 120 at height 5.
    apron.ground->GetTransform().SetPosition(Vector3(100.0f, 5.0f, 0.0f));
    apron.ground->SetActive(true);
    // Carries out the removals requested in Awake; the null checks below depend on it.
    world.FlushDestroyed();

    EXPECT_EQ(apron.ground->GetComponent<Engine::Spline>(), nullptr);
    EXPECT_EQ(apron.ground->GetComponentInChildren<Engine::SplineSurfaceGenerator>(true), nullptr);
    ASSERT_TRUE(apron.filter->SharedMesh());
    EXPECT_FALSE(apron.filter->SharedMesh()->vertices.empty()) << "the drawn ground stays";
    const auto* collider = apron.ground->GetComponentInChildren<Engine::MeshCollider>(true);
    ASSERT_NE(collider, nullptr);
    // Compares the mesh pointers, so an equal copy would fail.
    EXPECT_EQ(collider->SharedMesh(), apron.filter->SharedMesh());
    // Built where the ground stands: a car coming down over it lands on it.
    const auto hit = physics.Raycast(Vector3(100.0f, 20.0f, 0.0f), Vector3::Down(), 50.0f);
    // The ray starts at height 20 and meets the ground after 15 of its 50 metres.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5.0f, 1e-3f);
    // The outline's local centre is at the origin; a hit there would mean that the collider was
    // built without the ground's position.
    EXPECT_FALSE(physics.Raycast(Vector3(0.0f, 20.0f, 0.0f), Vector3::Down(), 50.0f));
}

TEST(FlatGroundTest, AGroundWithoutColliderIsDrawnOnly)
{
    Engine::World world;
    Apron apron(world, false);
    apron.ground->SetActive(true);
    ASSERT_TRUE(apron.filter->SharedMesh());
    EXPECT_FALSE(apron.filter->SharedMesh()->vertices.empty());
}

TEST(FlatGroundTest, AGroundWithoutSurfaceIsReportedAndLeftAlone)
{
    Engine::World world;
    // The capture has to exist before the object wakes, since the error is logged during
    // SetActive.
    Engine::LogCapture log;
    Engine::Object* ground = world.CreateObject("Bare");
    ground->SetActive(false);
    ground->AddComponent<Engine::Spline>();
    ground->AddComponent<FlatGround>();
    ground->SetActive(true);
    EXPECT_TRUE(log.Contains("flat ground 'Bare' has no surface generator"));
    // The early return in Awake comes before any removal, so the outline is still there.
    EXPECT_NE(ground->GetComponent<Engine::Spline>(), nullptr);
}

} // namespace
} // namespace CodeBase::Logic::Track
