/*
 * Turns a list of straights and arcs into spline points by walking a cursor from the origin, and
 * reports in words why a list can't be used. Checking and laying out are separate passes that
 * share no state: CheckSteps looks at the values and sums turn, bank and width, while Expand
 * trusts its input and only skips stretches without length. Expand cuts a stretch into pieces,
 * computes each piece's end from the stretch's start, and passes it to MakePoint, which converts
 * heading, slope and bank into vectors. The cursor's last state is the start of the next stretch.
 */
#include "track/RoadCourse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Format.h"

namespace CodeBase::Logic::Track {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;

// Runs from 0 to 1 with no slope at either end: 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 gives
// 0.5. The clamp keeps inputs outside the range at the end values.
double SmoothStep(double u)
{
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

// Derivative of SmoothStep with respect to u.
double SmoothSlope(double u)
{
    u = std::clamp(u, 0.0, 1.0);
    // Zero at both ends and highest in the middle, where it is 6 * 0.5 * 0.5 = 1.5.
    return 6.0 * u * (1.0 - u);
}

bool Finite(float v)
{
    return std::isfinite(v);
}

// The state of the road at one place. It is kept in doubles so that long roads gather little
// rounding; MakePoint narrows to float only on output.
struct Cursor {
    double x = 0.0, y = 0.0, z = 0.0;
    double heading = 0.0; // degrees from +Z towards +X
    double bank = 0.0;
    double width = 1.0;
};

Engine::SplinePoint MakePoint(
    double x, double y, double z, double headingDeg, double slope, double bankDeg, double width)
{
    const double h = headingDeg * DegToRad;
    const double hx = std::sin(h), hz = std::cos(h);
    const double b = bankDeg * DegToRad;
    // Up tilted towards the road's right-hand side lowers that edge.
    const double rx = hz, rz = -hx;
    Engine::SplinePoint point;
    point.position = Engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    // At heading 0 the right-hand side is +X, so a bank of 8 degrees gives a normal of about
    // (0.139, 0.990, 0).
    point.normal = Engine::Vector3(
        static_cast<float>(std::sin(b) * rx), static_cast<float>(std::cos(b)), static_cast<float>(std::sin(b) * rz));
    point.size = static_cast<float>(width);
    // Not normalised: the horizontal part has length 1, so y reads directly as metres climbed per
    // metre travelled.
    point.tangent = Engine::Vector3(static_cast<float>(hx), static_cast<float>(slope), static_cast<float>(hz));
    return point;
}

} // namespace

float RoadCourseStep::Span() const
{
    if (Kind == Shape::Straight)
        return Length;
    // The absolute value makes left turns count as forward travel: radius 50 and angle -90 give
    // about 78.54 m.
    return static_cast<float>(std::abs(static_cast<double>(Radius) * Angle * DegToRad));
}

std::string RoadCourse::Check(const std::vector<RoadCourseStep>& steps)
{
    return CheckSteps(steps, true);
}

std::string RoadCourse::CheckShape(const std::vector<RoadCourseStep>& steps)
{
    return CheckSteps(steps, false);
}

// Stops at the first problem, with the segment's index in the message. The per-segment rules run
// in both modes; the end-of-road rules run only when chains is set.
std::string RoadCourse::CheckSteps(const std::vector<RoadCourseStep>& steps, bool chains)
{
    if (steps.empty())
        return "the road has no segments";
    double turn = 0.0;
    float bank = 0.0f;
    float width = 1.0f;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const RoadCourseStep& step = steps[i];
        const std::string where = Engine::Format("segment {0}: ", i);
        // Tested before the range rules, because a NaN compares false with everything and would
        // slip through checks such as Length <= 0.
        if (!Finite(step.Length) || !Finite(step.Radius) || !Finite(step.Angle) || !Finite(step.Rise)
            || (step.Bank && !Finite(*step.Bank)) || (step.WidthFactor && !Finite(*step.WidthFactor)))
            return where + "a value is not a finite number";
        if (step.Kind == RoadCourseStep::Shape::Straight && step.Length <= 0.0f)
            return where + "a straight needs a length above 0";
        if (step.Kind == RoadCourseStep::Shape::Arc) {
            if (step.Radius <= 0.0f)
                return where + "an arc needs a radius above 0";
            if (step.Angle == 0.0f)
                return where + "an arc needs a non-zero angle";
            turn += step.Angle;
        }
        if (step.WidthFactor && *step.WidthFactor <= 0.0f)
            return where + "the width factor must be above 0";
        // An absent value keeps the previous one, so after the loop bank and width hold what the
        // road ends with, not what the last segment happens to name.
        bank = step.Bank.value_or(bank);
        width = step.WidthFactor.value_or(width);
    }
    if (!chains)
        return {};
    // Arcs of 90 and -89.995 degrees leave 0.005, which is within the tolerance.
    if (std::abs(turn) > HeadingTolerance)
        return Engine::Format("the arcs turn {0} degrees in all; a part must end heading +Z (no net turn)", turn);
    if (std::abs(bank) > 1e-3f)
        return Engine::Format("the road ends banked by {0} degrees; it must end level", bank);
    if (std::abs(width - 1.0f) > 1e-3f)
        return Engine::Format("the road ends at width factor {0}; it must end at 1", width);
    return {};
}

RoadCourse::Expanded RoadCourse::Expand(const std::vector<RoadCourseStep>& steps, float pointSpacing)
{
    const double spacing = pointSpacing > 0.0f ? pointSpacing : DefaultPointSpacing;
    Expanded out;
    Cursor at;
    double travelled = 0.0;
    out.Points.push_back(MakePoint(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0));

    for (const RoadCourseStep& step : steps) {
        const double span = step.Span();
        // Written as a negation so that NaN is skipped too. A skipped stretch adds no points, and
        // its rise, bank and width are dropped with it; it also keeps the division by span below
        // from meeting zero.
        if (!(span > 0.0))
            continue;
        const bool arc = step.Kind == RoadCourseStep::Shape::Arc;
        // 95 m at 10 m spacing gives 9.5, so 10 pieces. The small subtraction stops a quotient
        // that rounding pushed just past a whole number from adding a piece.
        int pieces = std::max(1, static_cast<int>(std::ceil(span / spacing - 1e-9)));
        // Tight arcs are short but turn a lot: radius 10 over 90 degrees is 15.7 m, 2 pieces by
        // distance but 6 by angle.
        if (arc)
            pieces = std::max(pieces, static_cast<int>(std::ceil(std::abs(step.Angle) / MaxArcStepDegrees - 1e-9)));

        const Cursor from = at;
        const double bankTo = step.Bank.value_or(static_cast<float>(from.bank));
        const double widthTo = step.WidthFactor.value_or(static_cast<float>(from.width));
        // Arc geometry: the centre lies on the side the road turns to.
        const double turnSign = step.Angle >= 0.0f ? 1.0 : -1.0;
        const double h0 = from.heading * DegToRad;
        const double radius = step.Radius;
        // A right turn of radius 40 starting at (0, 0, 30) with heading 0 has its centre at x =
        // 40, z = 30.
        const double cx = from.x + turnSign * radius * std::cos(h0);
        const double cz = from.z - turnSign * radius * std::sin(h0);

        // Starts at 1 because the point at 0 is already there, as the end of the previous stretch
        // or the origin.
        for (int k = 1; k <= pieces; ++k) {
            const double u = static_cast<double>(k) / pieces;
            const double eased = SmoothStep(u);
            Cursor next;
            if (arc) {
                // Heading grows evenly, not eased, so the points lie on a true circle at equal
                // distances.
                next.heading = from.heading + step.Angle * u;
                const double h = next.heading * DegToRad;
                // position = centre - sign * R * right(heading), right = (cos h, 0, -sin h)
                next.x = cx - turnSign * radius * std::cos(h);
                next.z = cz + turnSign * radius * std::sin(h);
            } else {
                next.heading = from.heading;
                const double h = from.heading * DegToRad;
                next.x = from.x + std::sin(h) * span * u;
                next.z = from.z + std::cos(h) * span * u;
            }
            next.y = from.y + step.Rise * eased;
            next.bank = from.bank + (bankTo - from.bank) * eased;
            next.width = from.width + (widthTo - from.width) * eased;
            // Chain rule: the eased height's slope per unit of u, divided by the metres u covers.
            // A rise of 4 over 40 m gives 1.5 * 4 / 40 = 0.15 half-way.
            const double slope = step.Rise * SmoothSlope(u) / span;
            out.Points.push_back(MakePoint(next.x, next.y, next.z, next.heading, slope, next.bank, next.width));
            at = next;
        }
        travelled += span;
    }
    // A net turn within the tolerance still ends exactly on +Z, level and at
    // width 1, so the next part's road continues without a kink.
    Engine::SplinePoint& last = out.Points.back();
    if (std::abs(at.heading) <= HeadingTolerance) {
        last.tangent = Engine::Vector3::Forward();
        last.normal = Engine::Vector3::Up();
        last.size = std::abs(last.size - 1.0f) <= 1e-3f ? 1.0f : last.size;
    }
    // A sum of spans, which ignore rise: a 40 m straight that climbs 4 m still counts as 40.
    out.Length = static_cast<float>(travelled);
    out.End = last.position;
    return out;
}

} // namespace CodeBase::Logic::Track
