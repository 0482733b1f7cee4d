#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/testing/PhysicsTesting.h"
#include "engine/scene/Transform.h"

// Mesh colliders with the same triangles share one cooked shape: a track's
// parts are placed again and again and only ever moved.

namespace Engine {
namespace {

using Testing::FlatGrid;
using Testing::PhysicsTest;

class MeshShapeCacheTest : public PhysicsTest {
protected:
    // A road part: a 20 m grid of its own mesh (built afresh, as each part
    // builds its own), standing at `at`.
    Object* MakePart(const Vector3& at, float height = 0.0f, int cells = 4, Vector3 scale = Vector3::One())
    {
        Object* part = world.CreateObject("Part");
        part->SetLayer(Layer("Road"));
        part->GetTransform().SetPosition(at);
        part->GetTransform().SetLocalScale(scale);
        part->AddComponent<MeshCollider>(FlatGrid(20.0f, cells, height));
        return part;
    }

    std::optional<RaycastHit> Down(const Vector3& at) const
    {
        return physics.Raycast(at + Vector3(0.0f, 50.0f, 0.0f), Vector3::Down(), 100.0f);
    }
};

TEST_F(MeshShapeCacheTest, PartsPlacedAgainShareOneCookAndEachCollidesWhereItStands)
{
    Object* first = MakePart({0.0f, 0.0f, 0.0f});
    Object* second = MakePart({100.0f, 5.0f, 0.0f});
    Step();
    EXPECT_EQ(physics.Counters().meshCooks, 1u);
    EXPECT_EQ(physics.Counters().meshCookReuses, 1u);

    const auto onFirst = Down({3.0f, 0.0f, 4.0f});
    const auto onSecond = Down({103.0f, 0.0f, 4.0f});
    ASSERT_TRUE(onFirst && onSecond);
    EXPECT_EQ(onFirst->collider, first->GetComponent<MeshCollider>());
    EXPECT_EQ(onSecond->collider, second->GetComponent<MeshCollider>());
    EXPECT_FLOAT_EQ(onFirst->point.y, 0.0f);
    EXPECT_FLOAT_EQ(onSecond->point.y, 5.0f);
    EXPECT_EQ(onFirst->triangleIndex, onSecond->triangleIndex);
    EXPECT_FALSE(Down({50.0f, 0.0f, 4.0f})) << "nothing between the parts";
}

TEST_F(MeshShapeCacheTest, OtherTrianglesOrAnotherScaleCookTheirOwn)
{
    MakePart({0.0f, 0.0f, 0.0f});
    MakePart({30.0f, 0.0f, 0.0f}, 0.5f); // other vertices
    MakePart({60.0f, 0.0f, 0.0f}, 0.0f, 5); // other triangles
    Object* scaled = MakePart({90.0f, 0.0f, 0.0f}, 0.0f, 4, {2.0f, 1.0f, 1.0f});
    // A step cooks at least one waiting shape, and more while its time budget
    // lasts: four steps cook all four however busy the machine is.
    Step(4);
    EXPECT_EQ(physics.Counters().meshCooks, 4u);
    EXPECT_EQ(physics.Counters().meshCookReuses, 0u);
    const auto hit = Down({90.0f + 18.0f, 0.0f, 0.0f});
    ASSERT_TRUE(hit) << "the scaled part reaches 20 m out";
    EXPECT_EQ(hit->collider, scaled->GetComponent<MeshCollider>());
}

TEST_F(MeshShapeCacheTest, SharedShapeOutlivesThePartThatCookedItAndServesTheNextRace)
{
    Object* first = MakePart({0.0f, 0.0f, 0.0f});
    Object* second = MakePart({40.0f, 0.0f, 0.0f});
    world.Destroy(first);
    world.RunFrames(1);
    ASSERT_TRUE(Down({43.0f, 0.0f, 4.0f}));
    EXPECT_FALSE(Down({3.0f, 0.0f, 4.0f}));

    // A box still lands on the part that is left.
    Object* box = MakeBox("Box", {40.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 10.0f);
    Step(100);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f);

    // Everything torn down, then the same part built again: no new cook.
    world.Destroy(box);
    world.Destroy(second);
    world.RunFrames(1);
    MakePart({-40.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(physics.Counters().meshCooks, 1u);
    EXPECT_TRUE(Down({-37.0f, 0.0f, 4.0f}));
}

TEST_F(MeshShapeCacheTest, ReassigningAnEditedMeshLeavesTheOtherPartsAsTheyWere)
{
    Object* first = MakePart({0.0f, 0.0f, 0.0f});
    MakePart({40.0f, 0.0f, 0.0f});
    Step();
    first->GetComponent<MeshCollider>()->SetSharedMesh(FlatGrid(20.0f, 4, 2.0f));
    Step();
    EXPECT_EQ(physics.Counters().meshCooks, 2u);
    EXPECT_FLOAT_EQ(Down({3.0f, 0.0f, 4.0f})->point.y, 2.0f);
    EXPECT_FLOAT_EQ(Down({43.0f, 0.0f, 4.0f})->point.y, 0.0f);
}

TEST_F(MeshShapeCacheTest, OnlyTheLastMeshAssignedBeforePhysicsNeedsItIsCooked)
{
    // As a part fitted to the road width twice: three meshes in a row.
    Object* part = MakePart({0.0f, 0.0f, 0.0f}, 1.0f);
    auto& collider = *part->GetComponent<MeshCollider>();
    collider.SetSharedMesh(FlatGrid(20.0f, 4, 2.0f));
    collider.SetSharedMesh(FlatGrid(20.0f, 4, 3.0f));
    // A query sees the last one at once, cooked for it.
    const auto hit = Down({3.0f, 0.0f, 4.0f});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->point.y, 3.0f);
    EXPECT_GE(hit->triangleIndex, 0);
    Step();
    EXPECT_EQ(physics.Counters().meshCooks, 1u);

    // A box dropped onto it rests on the cooked surface.
    collider.SetSharedMesh(FlatGrid(20.0f, 4, 0.5f));
    Object* box = MakeBox("Box", {0.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 10.0f);
    Step(100);
    EXPECT_NEAR(box->GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_EQ(physics.Counters().meshCooks, 2u);
}

// A box pushed across a part's seams, in a world of its own; when `decoy`,
// an identical part elsewhere was cooked first and the part takes its shape.
std::vector<Vector3> SlideAcrossSeams(bool decoy)
{
    World world;
    PhysicsWorld& physics = PhysicsWorld::Get(world);
    if (decoy)
        world.CreateObject("Decoy")->AddComponent<MeshCollider>(FlatGrid(20.0f, 8));
    Object* part = world.CreateObject("Part");
    part->GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
    part->AddComponent<MeshCollider>(FlatGrid(20.0f, 8));
    EXPECT_EQ(physics.Counters().meshCookReuses, decoy ? 1u : 0u);
    Object* box = world.CreateObject("Box");
    box->GetTransform().SetPosition({-8.0f, 0.6f, 97.0f});
    box->AddComponent<BoxCollider>(Vector3(1.0f, 1.0f, 1.0f));
    auto& body = box->AddComponent<Rigidbody>();
    body.SetMass(10.0f);
    std::vector<Vector3> path;
    for (int i = 0; i < 120; ++i) {
        body.AddForce({200.0f, 0.0f, 60.0f});
        physics.OnPhysicsStep(0.02f);
        physics.OnAfterPhysicsStep();
        path.push_back(box->GetTransform().Position());
    }
    return path;
}

TEST(MeshShapeCache, BodySlidingOverTheSeamsOfASharedShapeRidesExactlyAsOnItsOwnCook)
{
    // The seam smoothing reads the mesh's edge data through the shape.
    const std::vector<Vector3> own = SlideAcrossSeams(false);
    const std::vector<Vector3> shared = SlideAcrossSeams(true);
    ASSERT_EQ(own.size(), shared.size());
    EXPECT_GT(own.back().x, 0.0f) << "the box crossed the part";
    for (std::size_t i = 0; i < own.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(own[i].x, shared[i].x);
        EXPECT_EQ(own[i].y, shared[i].y);
        EXPECT_EQ(own[i].z, shared[i].z);
    }
}

} // namespace
} // namespace Engine

// The cache hands Bullet the bounds it would otherwise find for itself.
#include "engine/physics/detail/MeshShapeCache.h"

namespace Engine {
namespace {

struct BoundsCase {
    const char* name;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
};

class MeshShapeBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(MeshShapeBounds, AreTheBitsBulletWorksOutForTheSameTriangles)
{
    const BoundsCase& c = GetParam();
    auto mesh = std::make_unique<detail::CookedMesh>();
    mesh->vertices = c.vertices;
    mesh->indices = c.indices;
    mesh->sourceTriangle.assign(c.indices.size() / 3, 0);
    detail::MeshShapeCache cache;
    const std::shared_ptr<const detail::CookedMesh> cooked = cache.Cook(std::move(mesh));

    // Bullet's own: a plain array without bounds of its own.
    btTriangleIndexVertexArray array;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(c.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(c.indices.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    part.m_numVertices = static_cast<int>(c.vertices.size() / 3);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(c.vertices.data());
    part.m_vertexStride = 3 * static_cast<int>(sizeof(btScalar));
    array.addIndexedMesh(part, PHY_INTEGER);
    btBvhTriangleMeshShape reference(&array, true, false);

    const btVector3& min = cooked->shape->getLocalAabbMin();
    const btVector3& max = cooked->shape->getLocalAabbMax();
    const btVector3& expectedMin = reference.getLocalAabbMin();
    const btVector3& expectedMax = reference.getLocalAabbMax();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::memcmp(&min[i], &expectedMin[i], sizeof(btScalar)), 0) << min[i] << " vs " << expectedMin[i];
        EXPECT_EQ(std::memcmp(&max[i], &expectedMax[i], sizeof(btScalar)), 0) << max[i] << " vs " << expectedMax[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshShapeBounds,
    ::testing::Values(BoundsCase{"quad", {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1}, {0, 1, 2, 0, 2, 3}},
        // Signed zeros on the faces of the box, and a far vertex no triangle uses.
        BoundsCase{"signed zeros and a stray vertex",
            {-0.0f, 2.5f, -0.0f, 0.0f, -0.0f, 3.0f, -4.0f, 0.0f, -0.0f, 1e6f, 1e6f, 1e6f}, {0, 1, 2}},
        BoundsCase{"placed far out", {1000.25f, -3.0f, 250.5f, 1001.0f, -2.0f, 260.0f, 999.0f, -2.5f, 255.0f},
            {2, 1, 0}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
} // namespace Engine
