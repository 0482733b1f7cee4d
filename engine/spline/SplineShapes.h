#pragma once

// Reference shapes for the spline tests and benchmarks: curves whose lengths,
// positions and frames are known in closed form.

#include "engine/spline/SplinePoint.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Engine::SplineShapes {

// Points along +Z from the origin at the given distances.
inline std::vector<SplinePoint> Straight(std::vector<float> distances)
{
    std::vector<SplinePoint> points;
    for (float z : distances)
        points.push_back(SplinePoint{Vector3{0.0f, 0.0f, z}});
    return points;
}

// A right-hand turn from the origin heading +Z: `degrees` of a circle of
// `radius` about (radius, 0, 0), one control point every `step` degrees.
inline Vector3 ArcPoint(float radius, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return Vector3{static_cast<float>(radius - radius * std::cos(a)), 0.0f, static_cast<float>(radius * std::sin(a))};
}

inline std::vector<SplinePoint> Arc(float radius, double degrees, double step)
{
    std::vector<SplinePoint> points;
    const int count = static_cast<int>(std::lround(degrees / step));
    for (int i = 0; i <= count; ++i)
        points.push_back(SplinePoint{ArcPoint(radius, degrees * i / count)});
    return points;
}

// A road that runs out along +Z for `length` metres, turns right round a
// hairpin of `radius` and comes back along x = 2 * radius: the two stretches
// pass 2 * radius apart. Every point carries its true direction, as content
// built from straights and arcs does.
inline std::vector<SplinePoint> Hairpin(float length, float radius)
{
    std::vector<SplinePoint> points;
    auto add = [&](Vector3 position, Vector3 direction) {
        SplinePoint p{position};
        p.tangent = direction;
        points.push_back(p);
    };
    for (float z = 0.0f; z < length; z += 20.0f)
        add(Vector3{0.0f, 0.0f, z}, Vector3{0.0f, 0.0f, 1.0f});
    for (int i = 0; i <= 6; ++i) {
        const double a = std::numbers::pi * i / 6.0;
        add(Vector3{static_cast<float>(radius - radius * std::cos(a)), 0.0f,
                static_cast<float>(length + radius * std::sin(a))},
            Vector3{static_cast<float>(std::sin(a)), 0.0f, static_cast<float>(std::cos(a))});
    }
    for (float z = length - 20.0f; z >= 0.0f; z -= 20.0f)
        add(Vector3{2.0f * radius, 0.0f, z}, Vector3{0.0f, 0.0f, -1.0f});
    return points;
}

// A winding, climbing, banked road of `count` points, about 17 m apart.
inline std::vector<SplinePoint> Winding(int count)
{
    std::vector<SplinePoint> points;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i);
        SplinePoint p;
        p.position = Vector3{30.0f * std::sin(t * 0.7f), 2.0f * std::sin(t * 0.3f), 15.0f * t};
        p.normal = Vector3{0.3f * std::sin(t * 1.1f), 1.0f, 0.0f};
        p.size = 1.0f + 0.2f * std::sin(t * 0.5f);
        points.push_back(p);
    }
    return points;
}

} // namespace Engine::SplineShapes
