#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/testing/PhysicsTesting.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

using Testing::FlatGrid;
using Testing::PhysicsTest;

// A ramp's collision surface: a slope rising along +z from 0 to `height`
// over 12 m, 20 m wide; two triangles facing up.
void FillRamp(Mesh& mesh, float height)
{
    mesh.Clear();
    mesh.SetVertices({{-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {-10.0f, height, 12.0f}, {10.0f, height, 12.0f}});
    mesh.SetTriangles({0, 2, 1, 1, 2, 3});
}

class MeshColliderTest : public PhysicsTest {
protected:
    std::optional<RaycastHit> Down(float x, float z) const
    {
        return physics.Raycast({x, 50.0f, z}, Vector3::Down(), 100.0f);
    }
};

TEST_F(MeshColliderTest, ReassigningTheRampMeshMovesTheSurfaceButEditingInPlaceDoesNot)
{
    auto mesh = std::make_shared<Mesh>("JumpRampCollider");
    FillRamp(*mesh, 2.0f);
    Object* ramp = world.CreateObject("Ramp");
    auto& collider = ramp->AddComponent<MeshCollider>(mesh);
    ASSERT_TRUE(Down(0.0f, 6.0f));
    EXPECT_NEAR(Down(0.0f, 6.0f)->point.y, 1.0f, 1e-3f);
    EXPECT_EQ(collider.CookedVersion(), mesh->Version());

    // The ramp rebuilds its mesh object in place: physics keeps the old cook...
    FillRamp(*mesh, 4.0f);
    Step();
    EXPECT_NEAR(Down(0.0f, 6.0f)->point.y, 1.0f, 1e-3f);
    EXPECT_LT(collider.CookedVersion(), mesh->Version());
    // ...until the mesh is handed over again: cleared, then the same mesh.
    collider.SetSharedMesh(nullptr);
    EXPECT_FALSE(Down(0.0f, 6.0f));
    collider.SetSharedMesh(mesh);
    EXPECT_NEAR(Down(0.0f, 6.0f)->point.y, 2.0f, 1e-3f);
    EXPECT_EQ(collider.CookedVersion(), mesh->Version());
    // Assigning the same mesh without clearing it re-cooks too.
    FillRamp(*mesh, 1.0f);
    collider.SetSharedMesh(mesh);
    EXPECT_NEAR(Down(0.0f, 6.0f)->point.y, 0.5f, 1e-3f);
}

TEST_F(MeshColliderTest, BodyRestingOnARampFollowsItsNewSurface)
{
    auto mesh = FlatGrid(20.0f, 2, 2.0f);
    Object* deck = world.CreateObject("Deck");
    auto& collider = deck->AddComponent<MeshCollider>(mesh);
    Object* box = MakeBox("Box", {0.0f, 2.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 10.0f);
    Step(200); // long enough to fall asleep
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());

    collider.SetSharedMesh(FlatGrid(20.0f, 2, 0.5f));
    Step(100);
    EXPECT_NEAR(box->GetTransform().Position().y, 1.0f, 0.02f);
}

TEST_F(MeshColliderTest, ObjectScaleAndMirroringKeepTheSurfaceFacingUp)
{
    struct Case {
        Vector3 scale;
        float expectedHeight; // of the slope's middle
    };
    for (const Case& c :
        {Case{{1.0f, 2.0f, 1.0f}, 2.0f}, Case{{-1.0f, 1.0f, 1.0f}, 1.0f}, Case{{1.0f, 1.0f, 0.5f}, 1.0f}}) {
        auto mesh = std::make_shared<Mesh>();
        FillRamp(*mesh, 2.0f);
        Object* ramp = world.CreateObject("Ramp");
        ramp->GetTransform().SetLocalScale(c.scale);
        ramp->AddComponent<MeshCollider>(mesh);
        const float z = 6.0f * c.scale.z;
        const auto hit = Down(0.0f, z);
        ASSERT_TRUE(hit.has_value()) << c.scale.x << "," << c.scale.y << "," << c.scale.z;
        EXPECT_NEAR(hit->point.y, c.expectedHeight, 1e-3f);
        EXPECT_GT(hit->normal.y, 0.0f);
        world.Destroy(ramp);
        world.RunFrames(1);
    }
}

TEST_F(MeshColliderTest, BrokenMeshDataIsSkippedWithALogLine)
{
    LogCapture log;
    auto mesh = FlatGrid(20.0f, 2);
    // Edited in place behind the setters' checks: one vertex not a number, and
    // the last row of vertices gone while triangles still use them.
    mesh->vertices[0].y = std::nanf("");
    mesh->vertices.resize(6);
    Object* road = world.CreateObject("Broken");
    road->AddComponent<MeshCollider>(mesh);
    EXPECT_TRUE(log.Contains("left out of the collider"));

    // The sound triangles still collide: the cell at x > 0, z < 0 uses only
    // vertices 1, 2, 4 and 5.
    EXPECT_TRUE(Down(5.0f, -5.0f));
    EXPECT_FALSE(Down(5.0f, 5.0f));

    // Nothing at all to cook: no shape, no crash, nothing hit.
    road->AddComponent<MeshCollider>(std::make_shared<Mesh>("Empty"));
    road->AddComponent<MeshCollider>();
    Step();
    EXPECT_FALSE(Down(-5.0f, 5.0f));
}

} // namespace
} // namespace Engine
