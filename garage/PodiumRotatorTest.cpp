#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEventData.h"
#include "garage/PodiumInputHandler.h"
#include "garage/PodiumRotator.h"

namespace {

using CodeBase::Garage::PodiumInputHandler;
using CodeBase::Garage::PodiumRotator;

// The podium turns by itself a little every frame; a tap stops and resumes
// it, a drag stops it and turns it with the finger.
TEST(Podium, TapsToggleTheTurningAndADragTurnsItByTheFinger)
{
    Engine::World world;
    Engine::Object* podium = world.CreateObject("Podium");
    auto& rotator = podium->AddComponent<PodiumRotator>();
    auto& input = world.CreateObject("Input")->AddComponent<PodiumInputHandler>();
    input.Construct(&rotator);
    input.SetDpi(100.0f);
    world.RunFrames(10);
    EXPECT_NEAR(rotator._platformAngles.y, 3.5f, 1e-4f) << "0.35 degrees a frame";

    Engine::PointerEventData tap;
    input.OnPointerClick(tap);
    world.RunFrames(10);
    EXPECT_NEAR(rotator._platformAngles.y, 3.5f, 1e-4f) << "stopped";
    input.OnPointerClick(tap);
    world.RunFrames(1);
    EXPECT_NEAR(rotator._platformAngles.y, 3.85f, 1e-4f) << "turning again";

    Engine::PointerEventData drag;
    drag.screenDelta = {50.0f, 0.0f}; // half an inch to the right
    input.OnBeginDrag(drag);
    input.OnDrag(drag);
    EXPECT_NEAR(rotator._platformAngles.y, 3.85f - 35.0f, 1e-3f);
    world.RunFrames(5);
    EXPECT_NEAR(rotator._platformAngles.y, 3.85f - 35.0f, 1e-3f) << "a drag stops the turning";
}

} // namespace
