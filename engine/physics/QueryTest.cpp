#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/testing/PhysicsTesting.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

using Testing::PhysicsTest;

class QueryTest : public PhysicsTest {
protected:
    QueryTest()
    {
        road = MakeRoad();
        // A flat boost trigger lying on the road (0.2 m high), on the road layer.
        boost = world.CreateObject("Boost");
        boost->SetLayer(Layer("Road"));
        boost->GetTransform().SetPosition({0.0f, 0.1f, 0.0f});
        boost->AddComponent<BoxCollider>(Vector3(6.0f, 0.2f, 6.0f)).SetIsTrigger(true);
        // The car on its own layer, standing on the road.
        car = MakeCar({0.0f, 0.0f, 0.0f});
        car->SetLayer(Layer("OpponentCar"));
        for (std::size_t i = 0; i < car->GetTransform().ChildCount(); ++i)
            car->GetTransform().GetChild(i)->GetObject().SetLayer(Layer("OpponentCar"));
        Step();
    }

    Object* road;
    Object* boost;
    Object* car;
};

// The car's ground check: from 0.5 m above its position, 2.5 m down.
struct GroundRayCase {
    const char* name;
    const char* mask; // layer names, comma separated ("" = every layer)
    QueryTriggerInteraction triggers;
    float length;
    const char* expectedHit; // object name, "" for no hit
    float expectedDistance;
};

class GroundRayTest : public QueryTest, public ::testing::WithParamInterface<GroundRayCase> { };

TEST_P(GroundRayTest, GroundRayHitsWhatTheMaskAndTriggerSettingAllow)
{
    const GroundRayCase& c = GetParam();
    LayerMask mask = AllLayers;
    if (std::string(c.mask) == "Road")
        mask = physics.GetLayers().GetMask({"Road"});
    else if (std::string(c.mask) == "OpponentCar")
        mask = physics.GetLayers().GetMask({"OpponentCar"});
    const Vector3 origin = car->GetTransform().Position() + Vector3(0.0f, 0.5f, 0.0f);

    const auto hit = physics.Raycast(origin, Vector3::Down(), c.length, mask, c.triggers);

    if (std::string(c.expectedHit).empty()) {
        EXPECT_FALSE(hit.has_value()) << c.name;
        return;
    }
    ASSERT_TRUE(hit.has_value()) << c.name;
    EXPECT_EQ(hit->collider->GetObject()->Name(), c.expectedHit) << c.name;
    EXPECT_NEAR(hit->distance, c.expectedDistance, 0.02f) << c.name;
    EXPECT_NEAR(hit->point.y, origin.y - hit->distance, 1e-3f) << c.name;
    EXPECT_GT(hit->normal.y, 0.99f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundRayTest,
    ::testing::Values(
        // The game's ray: road only, triggers ignored; the car's own colliders
        // (the body box encloses the ray's start) are on another layer.
        GroundRayCase{"road", "Road", QueryTriggerInteraction::Ignore, 2.5f, "Road", 0.5f},
        GroundRayCase{"road and triggers", "Road", QueryTriggerInteraction::Collide, 2.5f, "Boost", 0.3f},
        // Starting inside the body box, the ray does not hit it from inside;
        // the wheels are not below the car's centre.
        GroundRayCase{"car layer only", "OpponentCar", QueryTriggerInteraction::Ignore, 2.5f, "", 0.0f},
        GroundRayCase{"too short", "Road", QueryTriggerInteraction::Ignore, 0.4f, "", 0.0f}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

TEST_F(QueryTest, RaysSkipBackFacesZeroDirectionsAndReportEveryColliderOnce)
{
    // From below the road up: its triangles face away, so the ray passes.
    EXPECT_FALSE(physics.Raycast({5.0f, -1.0f, 5.0f}, Vector3::Up(), 5.0f, physics.GetLayers().GetMask({"Road"})));
    EXPECT_FALSE(physics.Raycast({5.0f, 1.0f, 5.0f}, Vector3::Zero(), 5.0f));
    EXPECT_FALSE(physics.Raycast({5.0f, 1.0f, 5.0f}, Vector3::Down(), -1.0f));

    // Straight down at x = 0.9, z = 1.4: through the body box, the wheel under
    // it, the boost trigger and the road.
    const auto hits = physics.RaycastAll(
        {0.9f, 5.0f, 1.4f}, Vector3::Down() * 3.0f, 10.0f, AllLayers, QueryTriggerInteraction::Collide);
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits)
        names.push_back(hit.collider->GetObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Car", "Car.Wheel1", "Boost", "Road"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 5.0f - 0.9f, 0.01f) << "top of the body box";
    EXPECT_NEAR(hits[1].distance, 5.0f - 0.7f, 0.01f) << "top of the wheel";
    EXPECT_EQ(hits[0].rigidbody, car->GetComponent<Rigidbody>());
    EXPECT_EQ(hits[3].rigidbody, nullptr);
    EXPECT_GE(hits[3].triangleIndex, 0);
    EXPECT_TRUE(std::is_sorted(
        hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereFirstTouches)
{
    const auto hit = physics.SphereCast({10.0f, 5.0f, 10.0f}, 0.5f, Vector3::Down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetObject(), road);
    EXPECT_NEAR(hit->distance, 4.5f, 0.02f);
    EXPECT_NEAR(hit->point.y, 0.0f, 0.02f);
    EXPECT_FALSE(physics.SphereCast({10.0f, 5.0f, 10.0f}, 0.5f, Vector3::Down(), 4.0f));
    // Already sunk into the road: not a hit.
    EXPECT_FALSE(physics.SphereCast({10.0f, 0.3f, 10.0f}, 0.5f, Vector3::Down(), 4.0f));
    // Sideways into the car's body box.
    const auto side = physics.SphereCast({-10.0f, 0.6f, 0.0f}, 0.25f, Vector3::Right(), 20.0f);
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->collider->GetObject(), car);
    EXPECT_NEAR(side->distance, 10.0f - 1.0f - 0.25f, 0.02f);
    EXPECT_LT(side->normal.x, -0.99f);
}

TEST_F(QueryTest, OverlapBoxFindsEachTouchingColliderByLayer)
{
    // A box around the front left wheel, reaching the road surface.
    const auto sorted = [](std::vector<Collider*> found) {
        std::vector<std::string> names;
        for (Collider* collider : found)
            names.push_back(collider->GetObject()->Name());
        std::sort(names.begin(), names.end());
        return names;
    };
    const Vector3 at(-0.9f, 0.1f, 1.4f); // reaches from below the road to under the body box
    const Vector3 half(0.3f, 0.15f, 0.3f);
    EXPECT_EQ(sorted(physics.OverlapBox(at, half)), (std::vector<std::string>{"Car.Wheel0", "Road"}));
    EXPECT_EQ(sorted(physics.OverlapBox(at, half, Quaternion::Identity(), AllLayers, QueryTriggerInteraction::Collide)),
        (std::vector<std::string>{"Boost", "Car.Wheel0", "Road"}));
    EXPECT_EQ(
        sorted(physics.OverlapBox(at, half, Quaternion::Identity(), physics.GetLayers().GetMask({"OpponentCar"}))),
        (std::vector<std::string>{"Car.Wheel0"}));
    // High above everything.
    EXPECT_TRUE(physics.OverlapBox({0.0f, 30.0f, 0.0f}, half).empty());
}

TEST_F(QueryTest, QueriesSeeNewCollidersAtOnceButMovedTransformsAfterTheStep)
{
    Object* wall = world.CreateObject("Wall");
    wall->GetTransform().SetPosition({10.0f, 2.0f, 0.0f});
    wall->AddComponent<BoxCollider>(Vector3(1.0f, 4.0f, 4.0f));
    auto hit = physics.Raycast({0.0f, 2.0f, 0.0f}, Vector3::Right(), 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.5f, 0.01f);

    wall->GetTransform().SetPosition({12.0f, 2.0f, 0.0f});
    EXPECT_NEAR(physics.Raycast({0.0f, 2.0f, 0.0f}, Vector3::Right(), 20.0f)->distance, 9.5f, 0.01f);
    Step();
    EXPECT_NEAR(physics.Raycast({0.0f, 2.0f, 0.0f}, Vector3::Right(), 20.0f)->distance, 11.5f, 0.01f);

    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(physics.Raycast({0.0f, 2.0f, 0.0f}, Vector3::Right(), 20.0f));
}

} // namespace
} // namespace Engine
