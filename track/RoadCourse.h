#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/spline/SplinePoint.h"

namespace CodeBase::Logic::Track {

// One authored stretch of a part's road: a straight or an arc, with what the
// road does over it. Bank, width factor and height change ease in and out
// over the stretch (smoothstep), so consecutive stretches meet without kinks.
struct RoadCourseStep {
    enum class Shape { Straight, Arc };

    Shape Kind = Shape::Straight;
    float Length = 0.0f; // straight: metres
    float Radius = 0.0f; // arc: metres, above 0
    float Angle = 0.0f; // arc: degrees of turn, positive to the right (from +Z towards +X)
    // Values reached at the end of the stretch; absent keeps the previous one.
    std::optional<float> Bank; // degrees, positive lowers the right-hand edge
    std::optional<float> WidthFactor; // 1 = the part's road width
    float Rise = 0.0f; // metres gained (negative: lost) over the stretch

    // Metres along the stretch.
    float Span() const;
};

// Expands a part's compact road description into spline control points in
// the part's local space. A part's road starts at the origin heading +Z,
// level, unbanked, at width factor 1, and must end the same way (heading +Z,
// up +Y, width factor 1) so that parts chain by translation alone: the arcs
// of a part sum to no net turn.
//
// Every point gets an explicit tangent (heading plus slope): the spline would
// otherwise guess tangents from neighbouring points and bulge a straight that
// meets an arc. Points lie at most `pointSpacing` metres and 15 degrees of
// turn apart, so the spline parameter stays close to a share of the length.
class RoadCourse {
public:
    static constexpr float DefaultPointSpacing = 10.0f; // metres
    static constexpr float MaxArcStepDegrees = 15.0f;
    static constexpr float HeadingTolerance = 0.01f; // degrees of net turn accepted as none

    struct Expanded {
        std::vector<Engine::SplinePoint> Points;
        float Length = 0.0f; // metres along the centre line
        Engine::Vector3 End; // the last point's position
    };

    // Why the steps cannot make a part road ("" when they can): no steps, a
    // non-positive length or radius, a zero arc angle, a width factor at or
    // below 0, a value that is not finite, a net turn, or an end that is
    // banked or not at width factor 1.
    static std::string Check(const std::vector<RoadCourseStep>& steps);
    // As Check, without the chaining rules (for splines that are not the
    // road: a barrier or a deck may end anywhere, turned and banked).
    static std::string CheckShape(const std::vector<RoadCourseStep>& steps);

    // The points of the road (at least two). Call Check first: Expand lays
    // out whatever it is given.
    static Expanded Expand(const std::vector<RoadCourseStep>& steps, float pointSpacing = DefaultPointSpacing);

private:
    static std::string CheckSteps(const std::vector<RoadCourseStep>& steps, bool chains);
};

} // namespace CodeBase::Logic::Track
