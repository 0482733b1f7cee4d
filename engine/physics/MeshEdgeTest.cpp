#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/testing/PhysicsTesting.h"
#include "engine/scene/Transform.h"

// Past the public headers' Bullet check: these tests take friction away,
// which only the records can do.
#include "engine/physics/detail/PhysicsRecords.h"

namespace Engine {
namespace {

using Testing::PhysicsTest;

// A flat strip of 1 m quads, `length` m along +z from z = 0 and `width` m
// across x centred on 0, two triangles a quad, facing up: a road the way the
// track builder makes them, with a seam every metre and a diagonal in each quad.
MeshPtr RoadStrip(int length, int width)
{
    auto mesh = std::make_shared<Mesh>("Strip");
    std::vector<Vector3> vertices;
    for (int z = 0; z <= length; ++z) {
        for (int x = 0; x <= width; ++x)
            vertices.emplace_back(static_cast<float>(x) - static_cast<float>(width) / 2, 0.0f, static_cast<float>(z));
    }
    mesh->SetIndexFormat(Mesh::FormatFor(vertices.size()));
    std::vector<std::uint32_t> indices;
    const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (width + 1) + x); };
    for (int z = 0; z < length; ++z) {
        for (int x = 0; x < width; ++x) {
            indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            indices.insert(indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

void Frictionless(const Collider& collider)
{
    detail::BodyRecord* record = detail::StateOf(collider).record;
    ASSERT_TRUE(record && record->body);
    record->body->setFriction(0);
    record->body->setRollingFriction(0);
    record->body->setSpinningFriction(0);
}

class MeshEdgeTest : public PhysicsTest {
protected:
    struct Run {
        float lateralSpeed = 0.0f; // largest |v.x|, m/s
        float verticalSpeed = 0.0f; // largest |v.y|, m/s
        float heightRange = 0.0f; // highest minus lowest height, m
        float yawRate = 0.0f; // largest |angular velocity about y|, rad/s
        float travelled = 0.0f; // m along +z
        Object* road = nullptr;
    };

    // Drops a body at rest on the strip at (x, height, 2), lets it settle,
    // then sends it down the strip at 20 m/s with all friction gone and
    // watches it for the length of the strip. `recook`: the road is handed a
    // rebuilt mesh just before the run, as a rebuilt track does.
    // `kinematicRoad`: the road is part of a kinematic body (a moving
    // platform), not static scenery.
    Run Slide(Collider& shape, Rigidbody& body, float x, float height, bool recook, bool kinematicRoad = false)
    {
        Object* road = world.CreateObject("Road");
        road->SetLayer(Layer("Road"));
        auto& surface = road->AddComponent<MeshCollider>(RoadStrip(100, 10));
        if (kinematicRoad)
            road->AddComponent<Rigidbody>().SetIsKinematic(true);
        body.SetPosition({x, height, 2.0f});
        Step();
        Frictionless(surface);
        Frictionless(shape);
        Step(25);
        if (recook) {
            surface.SetSharedMesh(RoadStrip(100, 10));
            Step();
            Frictionless(surface);
        }
        body.SetVelocity({0.0f, 0.0f, 20.0f});
        body.SetAngularVelocity(Vector3::Zero());

        Run run;
        run.road = road;
        const float startZ = body.Position().z;
        float lowest = body.Position().y, highest = lowest;
        for (int i = 0; i < 200 && body.Position().z < 95.0f; ++i) {
            Step();
            const Vector3 v = body.Velocity();
            run.lateralSpeed = std::max(run.lateralSpeed, std::fabs(v.x));
            run.verticalSpeed = std::max(run.verticalSpeed, std::fabs(v.y));
            run.yawRate = std::max(run.yawRate, std::fabs(body.AngularVelocity().y));
            lowest = std::min(lowest, body.Position().y);
            highest = std::max(highest, body.Position().y);
        }
        run.travelled = body.Position().z - startZ;
        run.heightRange = highest - lowest;
        return run;
    }
};

TEST_F(MeshEdgeTest, BodiesSlideAcrossTriangleSeamsWithoutBeingKickedAside)
{
    struct Case {
        const char* name;
        bool sphere;
        float x; // start across the strip: on a seam line, or beside one
        bool recook;
        bool kinematicRoad = false;
    };
    for (const Case& c : {Case{"sphere", true, 0.0f, false}, Case{"sphere", true, 0.3f, false},
             Case{"box", false, 0.0f, false}, Case{"box", false, 0.3f, false}, Case{"sphere", true, 0.3f, true},
             Case{"box", false, 0.3f, true}, Case{"sphere", true, 0.3f, false, true},
             Case{"box", false, 0.0f, false, true}, Case{"box", false, 0.3f, true, true}}) {
        SCOPED_TRACE(std::string(c.name) + " at x = " + std::to_string(c.x) + (c.recook ? ", re-cooked road" : "")
            + (c.kinematicRoad ? ", road on a kinematic body" : ""));
        Object* thing = world.CreateObject(c.name);
        Collider* shape = nullptr;
        float height = 0.0f;
        if (c.sphere) {
            shape = &thing->AddComponent<SphereCollider>(0.35f);
            height = 0.35f;
        } else {
            shape = &thing->AddComponent<BoxCollider>(Vector3(1.0f, 0.5f, 1.0f));
            height = 0.25f;
        }
        Rigidbody& body = thing->AddComponent<Rigidbody>();
        body.SetMass(10.0f);
        body.SetSleepingAllowed(false);

        const Run run = Slide(*shape, body, c.x, height, c.recook, c.kinematicRoad);
        EXPECT_GT(run.travelled, 75.0f); // it really crossed the seams
        EXPECT_LT(run.lateralSpeed, 0.05f);
        // A box's face contacts are re-made as it crosses triangles, which
        // leaves a few cm/s of sag; a seam kick is metres per second.
        EXPECT_LT(run.verticalSpeed, 0.15f);
        EXPECT_LT(run.heightRange, 0.01f);
        EXPECT_LT(run.yawRate, 0.05f);
        EXPECT_NEAR(body.Position().x, c.x, 0.05f);
        world.Destroy(thing);
        world.Destroy(run.road);
        world.RunFrames(1);
    }
}

TEST_F(MeshEdgeTest, EachColliderBringsItsOwnFriction)
{
    // A box pushed along a flat floor at 5 m/s for half a second: how much
    // speed the floor takes depends on both sides' friction.
    struct Case {
        float floor, slider;
        bool compound; // the slider's touching box is one part of a two-part body
        bool keepsSpeed;
    };
    const Case cases[] = {
        {0.6f, 0.6f, false, false},
        {0.0f, 0.6f, false, true},
        {0.6f, 0.0f, false, true},
        {0.6f, 0.0f, true, true},
        {0.6f, 0.6f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.floor) + " / " + std::to_string(c.slider) + (c.compound ? " compound" : ""));
        Object* floor = world.CreateObject("Floor");
        floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 40.0f)).SetFriction(c.floor);
        Object* slider = world.CreateObject("Slider");
        slider->GetTransform().SetPosition({0.0f, 0.25f, -10.0f});
        Object* foot = c.compound ? world.CreateObject("Foot", slider) : slider;
        foot->AddComponent<BoxCollider>(Vector3(1.0f, 0.5f, 1.0f)).SetFriction(c.slider);
        if (c.compound) {
            Object* mast = world.CreateObject("Mast", slider);
            mast->GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
            mast->AddComponent<BoxCollider>(Vector3(0.2f, 2.0f, 0.2f)); // default friction, never touches
        }
        Rigidbody& body = slider->AddComponent<Rigidbody>();
        body.SetMass(10.0f);
        body.SetSleepingAllowed(false);
        Step(10);
        body.SetVelocity({0.0f, 0.0f, 5.0f});
        Step(25);
        if (c.keepsSpeed)
            EXPECT_NEAR(body.Velocity().z, 5.0f, 0.01f);
        else
            EXPECT_LT(body.Velocity().z, 3.0f);
        world.Destroy(floor);
        world.Destroy(slider);
        world.RunFrames(1);
    }

    Collider& probe = world.CreateObject("Probe")->AddComponent<SphereCollider>(0.5f);
    EXPECT_EQ(probe.Friction(), Collider::DefaultFriction);
    probe.SetFriction(-1.0f);
    EXPECT_EQ(probe.Friction(), 0.0f);
    probe.SetFriction(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(probe.Friction(), Collider::DefaultFriction);
}

} // namespace
} // namespace Engine
