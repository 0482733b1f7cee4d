/*
 * Turns one channel of the road into the rings of a curb in three passes, each working on the list
 * from the one before: joints at block boundaries, extra rings where the face bends, then cuts
 * between stripes. Curb distance is summed up in the first pass, and the later ones need it to
 * start at zero and not decrease. Stripe numbers are assigned only in the last pass. No state is
 * kept between calls.
 */
#include "track/CurbPath.h"

#include <algorithm>
#include <cmath>

namespace CodeBase::Logic::Track {

CurbPath::CurbPath(const RoadLine& road, float roadWidth, const CurbShape& shape, float stripeLength)
    : _road(road)
    , _roadWidth(roadWidth)
    , _curbLine(shape.Middle(), 0.0f)
    , _innerEdge(shape.InnerEdge())
    , _stripeLength(stripeLength)
{
}

std::vector<CurbRing> CurbPath::RingsAlong(const RoadPieces& pieces, float side) const
{
    return Striped(Subdivided(JointsOf(pieces, side)));
}

// Multiplying Right by the side makes the sideways axis point away from the road's middle on both
// sides, so one section shape serves left and right.
CurbRing CurbPath::JointAt(const RoadPoint& point, const RoadTop& face, float side) const
{
    return CurbRing(point.Position, point.Forward, point.Right * side, point.Up, _roadWidth * point.Size * 0.5f,
        point.Distance, 0.0f, 0, face);
}

// Adds the straight distance between the two curb-line points: a ring at 10 m followed by a joint
// 2.5 m away is placed at 12.5 m.
CurbRing CurbPath::Continue(const CurbRing& previous, const CurbRing& joint) const
{
    const float step = Engine::Vector3::Distance(previous.PointAt(_curbLine), joint.PointAt(_curbLine));
    return joint.At(previous.CurbDistance() + step);
}

// Count blocks give Count + 1 joints but only Count faces, so the last face is repeated to keep
// the lists the same length. Count must be at least 1, since that repeat reads the last element.
std::vector<CurbRing> CurbPath::JointsOf(const RoadPieces& pieces, float side) const
{
    std::vector<RoadPoint> points;
    points.reserve(static_cast<std::size_t>(pieces.Count) + 1);
    for (int j = 0; j <= pieces.Count; ++j)
        points.push_back(_road.At(pieces.FractionAt(j)));
    std::vector<RoadTop> faces;
    for (int j = 0; j < pieces.Count; ++j)
        faces.push_back(RoadTop::Between(points[j], points[j + 1], _roadWidth));
    faces.push_back(faces.back()); // the last joint sits on the last block

    std::vector<CurbRing> joints;
    joints.reserve(points.size());
    for (std::size_t j = 0; j < points.size(); ++j) {
        CurbRing joint = JointAt(points[j], faces[j], side);
        joints.push_back(j == 0 ? joint : Continue(joints.back(), joint));
    }
    return joints;
}

int CurbPath::SubRingsFor(float lift)
{
    // A miss of 0.05 m gives 2 rings, 0.01 m gives none and 0.5 m is capped at 8; the sign does
    // not matter.
    return std::min(static_cast<int>(std::floor(std::abs(lift) / LiftPerSubRing)), MaxSubRings);
}

std::vector<CurbRing> CurbPath::InnerRings(const CurbRing& from, const CurbRing& to) const
{
    const CurbRing middle = CurbRing::Between(from, to, 0.5f);
    const int count = SubRingsFor(middle.LiftAt(_innerEdge));
    std::vector<CurbRing> rings;
    // Dividing by count + 1 keeps the rings strictly between the joints: three rings sit at 0.25,
    // 0.5 and 0.75.
    for (int i = 1; i <= count; ++i)
        rings.push_back(CurbRing::Between(from, to, static_cast<float>(i) / static_cast<float>(count + 1)));
    return rings;
}

std::vector<CurbRing> CurbPath::Subdivided(const std::vector<CurbRing>& joints) const
{
    std::vector<CurbRing> rings;
    for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
        rings.push_back(joints[i]);
        for (const CurbRing& inner : InnerRings(joints[i], joints[i + 1]))
            rings.push_back(inner);
    }
    if (!joints.empty())
        rings.push_back(joints.back());
    return rings;
}

std::vector<float> CurbPath::StripeCuts(float curbLength) const
{
    const float ratio = curbLength / _stripeLength;
    // A 10 m curb with a wanted length of 4 m has a ratio of 2.5, which rounds to 2 stripes of 5 m
    // with one cut at 5. A 1 m curb rounds to 0 and is raised to one stripe without cuts.
    const int stripes = std::max(static_cast<int>(std::nearbyint(ratio)), MinStripes);
    const float length = curbLength / static_cast<float>(stripes);
    std::vector<float> cuts;
    for (int k = 1; k < stripes; ++k)
        cuts.push_back(length * static_cast<float>(k));
    return cuts;
}

CurbRing CurbPath::CutAt(const CurbRing& from, const CurbRing& to, float distance)
{
    const float span = to.CurbDistance() - from.CurbDistance();
    // Two rings at the same curb distance would divide by zero; the start ring's place is used
    // instead.
    const float progress = span == 0.0f ? 0.0f : std::clamp((distance - from.CurbDistance()) / span, 0.0f, 1.0f);
    return CurbRing::Between(from, to, progress);
}

std::vector<CurbRing> CurbPath::Striped(const std::vector<CurbRing>& rings) const
{
    std::vector<CurbRing> out;
    if (rings.empty())
        return out;
    const std::vector<float> cuts = StripeCuts(rings.back().CurbDistance());
    out.push_back(rings.front());
    std::size_t next = 0;
    int stripe = 0;
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const CurbRing& from = rings[i];
        const CurbRing& to = rings[i + 1];
        // One span may hold several cuts. A cut exactly on a ring waits for the next span: with
        // rings at 0, 4 and 8 and a cut at 4, the ring at 4 closes stripe 0 and a second ring at
        // the same place opens stripe 1.
        while (next < cuts.size() && cuts[next] < to.CurbDistance()) {
            ++stripe;
            out.push_back(CutAt(from, to, cuts[next]).WithStripe(stripe));
            ++next;
        }
        out.push_back(to.WithStripe(stripe));
    }
    return out;
}

} // namespace CodeBase::Logic::Track
