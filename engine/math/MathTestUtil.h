/*
 * Compares vectors and rotations within a tolerance and returns a gtest result, so a failed
 * EXPECT_TRUE prints the values or the angle instead of just "false".
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Comparison helpers shared by the math tests.
namespace Engine::Testing {

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    // The tolerance bounds the straight-line distance, not each component. A NaN distance fails
    // the comparison and so reports a failure.
    if (Vector3::Distance(actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float toleranceDegrees = 0.05f)
{
    const float angle = Quaternion::Angle(a, b);
    if (angle <= toleranceDegrees)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

} // namespace Engine::Testing
