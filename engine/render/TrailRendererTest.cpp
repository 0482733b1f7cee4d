#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

class Trails : public ::testing::Test {
protected:
    Trails()
        : backend(static_cast<NullRenderer&>(RenderSystem::Install(world, std::make_unique<NullRenderer>()).Backend()))
    {
        Object* camera = world.CreateObject("Camera");
        camera->GetTransform().SetPosition({0, 10, -10});
        camera->GetTransform().LookAt(Vector3::Zero());
        camera->AddComponent<Camera>();
        wheel = world.CreateObject("Wheel");
        trail = &wheel->AddComponent<TrailRenderer>();
        trail->time = 1.0f;
        trail->minVertexDistance = 0.5f;
    }
    // Moves the wheel `step` metres along +Z per frame.
    void Drive(int frames, float step)
    {
        for (int i = 0; i < frames; ++i) {
            wheel->GetTransform().Translate({0, 0, step}, Space::World);
            world.RunFrames(1);
        }
    }
    World world;
    NullRenderer& backend;
    Object* wheel = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(Trails, RecordsPointsAsTheObjectMovesAndDropsOldOnes)
{
    Drive(10, 0.2f); // 2 m in steps below the minimum distance
    EXPECT_EQ(trail->PositionCount(), 4) << "first point, then one every 0.6 m (three 0.2 m steps)";
    EXPECT_EQ(backend.LastFrame().drawCalls, 1);

    Drive(90, 0.0f); // 1.5 s standing still: every point expires
    EXPECT_LE(trail->PositionCount(), 1);
    EXPECT_EQ(backend.LastFrame().drawCalls, 0) << "nothing to draw once the ribbon has drained";
}

TEST_F(Trails, ClearAndEmittingControlTheRibbon)
{
    Drive(10, 1.0f);
    ASSERT_GT(trail->PositionCount(), 5);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->emitting = false;
    Drive(10, 1.0f);
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_THROW(trail->GetPosition(0), std::out_of_range);
}

// A point is stamped with the end of its frame, so after a long frame the
// next short one stamps an earlier time: points fall off by their own age
// wherever they stand in the ribbon.
TEST_F(Trails, PointsStampedOutOfOrderFallOffByTheirOwnAge)
{
    trail->emitting = false;
    world.Frame(0.3); // stamps 0.3 + 0.3 = 0.6
    trail->AddPosition({0, 0, 0});
    world.Frame(0.01); // stamps 0.31 + 0.01 = 0.32, before the first
    trail->AddPosition({0, 0, 1});
    world.Frame(0.01); // stamps 0.33
    trail->AddPosition({0, 0, 2});
    ASSERT_EQ(trail->PositionCount(), 3);

    world.Frame(0.3); // at 0.92 nothing is a second old
    world.Frame(0.3);
    ASSERT_EQ(trail->PositionCount(), 3);
    world.Frame(0.3); // at 1.52 the two stamped 0.32 and 0.33 are
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    world.Frame(0.3);
    EXPECT_EQ(trail->PositionCount(), 0);
}

} // namespace
