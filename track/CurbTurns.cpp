/*
 * Decides which stretches of a road are turns, from marked zones or from the road's own bending.
 * Both ways end in the constructor, where merging establishes the sorted, separate ranges that the
 * distance query reads. Detection goes from directions to bend flags, widened flags and then
 * ranges, with sample indexes serving as metres because the step is 1.
 */
#include "track/CurbTurns.h"

#include <algorithm>
#include <cmath>

namespace CodeBase::Logic::Track {

using Engine::Vector3;

namespace {

constexpr double Degenerate = 1e-15; // product of squared lengths below which no angle exists

float EdgeAt(float sample)
{
    // A run starting at sample 0 would begin at -0.5; this pulls it back to the road's start.
    return std::max(sample, 0.0f);
}

} // namespace

CurbTurns::CurbTurns(std::vector<RoadSegment> ranges)
    : _ranges(Merge(std::move(ranges)))
{
}

CurbTurns CurbTurns::Marked(const std::vector<CurbZone>& zones)
{
    std::vector<RoadSegment> ranges;
    for (const CurbZone& zone : zones)
        ranges.emplace_back(zone.From, zone.To);
    return CurbTurns(std::move(ranges));
}

CurbTurns CurbTurns::Detected(const RoadLine& road, float turnRadius, float margin)
{
    const std::vector<Vector3> directions = DirectionsAlong(road);
    std::vector<bool> bends(directions.size());
    for (std::size_t i = 0; i < directions.size(); ++i)
        bends[i] = IsBend(directions, static_cast<int>(i), turnRadius);
    // In the default rounding mode halves go to the even number, so a margin of 2.5 widens by 2
    // samples and 3.5 by 4.
    const int reach = static_cast<int>(std::nearbyint(margin));
    return CurbTurns(RangesOf(Widen(bends, reach)));
}

bool CurbTurns::IsTurn(float distance) const
{
    return std::any_of(_ranges.begin(), _ranges.end(),
        [distance](const RoadSegment& range) { return range.From() <= distance && distance < range.To(); });
}

std::vector<Vector3> CurbTurns::DirectionsAlong(const RoadLine& road)
{
    std::vector<Vector3> directions;
    if (road.IsEmpty())
        return directions;
    // Rounding up and adding one covers both ends: a 10.4 m road gets 12 samples, at 0 to 11 m.
    const int count = std::max(1, static_cast<int>(std::ceil(road.Length())) + 1);
    directions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vector3 forward = road.At(road.FractionAt(static_cast<float>(i) * Step)).Forward;
        forward.y = 0.0f; // the bend is read on the map, not over a crest
        directions.push_back(forward);
    }
    return directions;
}

bool CurbTurns::IsBend(const std::vector<Vector3>& directions, int index, float turnRadius)
{
    const int last = static_cast<int>(directions.size()) - 1;
    // Near the road's ends the window is cut short, so b - a can be less than 6 and the arc length
    // below shrinks with it.
    const int a = std::max(index - CurvatureReach, 0);
    const int b = std::min(index + CurvatureReach, last);
    const Vector3& da = directions[static_cast<std::size_t>(a)];
    const Vector3& db = directions[static_cast<std::size_t>(b)];
    const double lengths = std::sqrt(static_cast<double>(da.SqrMagnitude()) * static_cast<double>(db.SqrMagnitude()));
    if (lengths < Degenerate)
        return false;
    // The flattened directions need not have unit length, hence the division. Rounding can push
    // the quotient just past 1, where acos would give NaN.
    const double cosine = std::clamp(static_cast<double>(Vector3::Dot(da, db)) / lengths, -1.0, 1.0);
    const double angle = std::acos(cosine);
    // Radius is arc over angle: 6 m turning by 0.5 rad is a 12 m radius, a bend for a turn radius
    // of 15. The angle test keeps a straight road from dividing by zero.
    return angle > 0.0 && static_cast<double>(b - a) / angle < static_cast<double>(turnRadius);
}

std::vector<bool> CurbTurns::Widen(const std::vector<bool>& bends, int reach)
{
    const int last = static_cast<int>(bends.size()) - 1;
    std::vector<bool> widened(bends.size(), false);
    for (int i = 0; i <= last; ++i) {
        for (int j = std::max(i - reach, 0); j <= std::min(last, i + reach); ++j) {
            // Reads the original flags, not the widened ones, so that a bend spreads by reach and
            // no further.
            if (bends[static_cast<std::size_t>(j)]) {
                widened[static_cast<std::size_t>(i)] = true;
                break;
            }
        }
    }
    return widened;
}

std::vector<RoadSegment> CurbTurns::RangesOf(const std::vector<bool>& turns)
{
    std::vector<RoadSegment> ranges;
    const std::size_t count = turns.size();
    for (std::size_t s = 0; s < count; ++s) {
        // Passes over samples that don't begin a run, so each run yields one range.
        if (!turns[s] || (s > 0 && turns[s - 1]))
            continue;
        std::size_t e = s;
        while (e + 1 < count && turns[e + 1])
            ++e;
        // Samples 4 to 6 become the range 3.5 to 6.5.
        ranges.emplace_back(EdgeAt(static_cast<float>(s) - 0.5f), EdgeAt(static_cast<float>(e) + 0.5f));
    }
    return ranges;
}

std::vector<RoadSegment> CurbTurns::Merge(std::vector<RoadSegment> ranges)
{
    // Written as a negation so that a NaN length is dropped along with empty and reversed ranges.
    std::erase_if(ranges, [](const RoadSegment& range) { return !(range.Length() > 0.0f); });
    std::stable_sort(
        ranges.begin(), ranges.end(), [](const RoadSegment& a, const RoadSegment& b) { return a.From() < b.From(); });
    std::vector<RoadSegment> merged;
    for (const RoadSegment& range : ranges) {
        // Sorting by start means only the last merged range can meet this one. 0 to 5 and 5 to 8
        // join into 0 to 8; taking the larger end keeps 0 to 10 whole when 2 to 4 lies inside it.
        if (!merged.empty() && range.From() <= merged.back().To())
            merged.back() = RoadSegment(merged.back().From(), std::max(merged.back().To(), range.To()));
        else
            merged.push_back(range);
    }
    return merged;
}

} // namespace CodeBase::Logic::Track
