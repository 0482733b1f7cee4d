#include "track/ShapeSplineRebuilder.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

TEST(ShapeSplineRebuilderTest, TheShapeFollowsItsObjectOnceStarted)
{
    Engine::World world;
    Engine::Object* shape = world.CreateObject("Shape");
    auto& spline = shape->AddComponent<Engine::Spline>();
    spline.SetPoints({Engine::SplinePoint({0, 0, 0}), Engine::SplinePoint({0, 0, 10})});
    spline.Rebuild();
    shape->AddComponent<ShapeSplineRebuilder>().SetSpline(&spline);
    // Moved after it was built: the curve still stands at the origin...
    shape->GetTransform().SetPosition(Vector3(30.0f, 0.0f, 0.0f));
    EXPECT_NEAR(spline.EvaluatePosition(0.0).x, 0.0f, 1e-4f);
    // ...until the rebuilder has started.
    world.RunFrames(1);
    EXPECT_NEAR(spline.EvaluatePosition(0.0).x, 30.0f, 1e-4f);
    EXPECT_NEAR(spline.EvaluatePosition(1.0).z, 10.0f, 1e-4f);
}

} // namespace
} // namespace CodeBase::Logic::Track
