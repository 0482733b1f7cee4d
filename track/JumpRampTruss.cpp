// The steel truss under the high part of a jump ramp (part of
// JumpRampMeshBuilder): on each side a lower rail on the ground, an upper rail
// under the slab, posts and diagonals; at the back a leaning frame of two
// cross beams and a cross brace. Every beam is square, BeamWidth on a side,
// in the frame colour, in sub-mesh 1. A beam of R rings adds 8 R + 8 vertices
// and 8 (R - 1) + 4 triangles.

#include <algorithm>
#include <cmath>

#include "track/JumpRampMeshBuilder.h"

namespace CodeBase::Logic::Track {

using Engine::Vector3;

namespace {

// Lengths and lean cosines up to this size count as zero, which keeps them out of divisions.
constexpr float ShortVector = 1e-5f;

Vector3 NormalisedOrZero(const Vector3& v)
{
    // Coinciding points give a zero vector rather than NaN, so a beam without length collapses but
    // its vertices stay finite.
    const float length = v.Magnitude();
    return length <= ShortVector ? Vector3::Zero() : v / length;
}

} // namespace

void JumpRampMeshBuilder::AddFrame(const std::vector<float>& rows, float start, float end)
{
    // The ceiling comes first because the foot of the leaning back depends on it. Heads and feet
    // are then divided into the same number of panels, so one index names the same panel boundary
    // above and below. Both lists begin at the start, which keeps the first post upright, while
    // the last post follows the back's slant.
    const float top = CeilingAt(end, BackReach());
    const float foot = FootOf(start, end, top);
    const int count = PanelsBetween(start, end);
    const std::vector<float> heads = JumpRampShape::Rows(start, end, count);
    const std::vector<float> feet = JumpRampShape::Rows(start, foot, count);
    AddSideTruss(0, rows, heads, feet);
    AddSideTruss(1, rows, heads, feet);
    AddBackFrame(foot, end, top);
}

float JumpRampMeshBuilder::FootOf(float start, float end, float top) const
{
    // The foot moves in by the slant's tangent times the height: at 10 degrees and 2 m, about 0.35
    // m. The lower limit keeps the ground rail at least two beam widths long.
    return std::max(end - std::tan(BackSlant()) * top, start + 2.0f * BeamWidth());
}

int JumpRampMeshBuilder::PanelsBetween(float start, float end) const
{
    // With 0.3 m beams a panel needs 0.6 m, so 3.9 m has room for floor(6.5) = 6; the section
    // setting can only lower that.
    const int n = static_cast<int>(std::floor((end - start) / (static_cast<float>(PanelBeams) * BeamWidth())));
    // At least one panel; a content fault of 0 sections would divide 0 by 0.
    return n <= 0 ? 1 : std::min(n, std::max(_frame.Sections, RampFrame::MinSections));
}

std::vector<float> JumpRampMeshBuilder::RowsBetween(const std::vector<float>& rows, float from, float to)
{
    std::vector<float> out{from};
    for (float d : rows) {
        // Strict comparisons keep an end that falls on a row from appearing twice. The rows must
        // ascend; the result has at least the two ends, which AddRings relies on.
        if (d > from && d < to)
            out.push_back(d);
    }
    out.push_back(to);
    return out;
}

std::vector<int> JumpRampMeshBuilder::PostsOf(int count) const
{
    std::vector<int> posts;
    if (count <= 0)
        return posts;
    // The count is of panel boundaries, not panels: six panels give 7, so the posts are 0 to 6, or
    // just 0 and 6.
    if (_frame.Truss == RampTruss::Posts) {
        for (int i = 0; i < count; ++i)
            posts.push_back(i);
    } else {
        posts.push_back(0);
        if (count > 1)
            posts.push_back(count - 1);
    }
    return posts;
}

Vector3 JumpRampMeshBuilder::BeamAt(int edge, float distance, float height) const
{
    const RampSection s = S(distance);
    // Measured to the beam's centre line, so its outer side stays BeamInset inside the ramp's
    // edge; a 0.3 m beam is moved in by 0.18 m.
    const float inset = HalfBeam() + BeamInset;
    return PointAt(s, static_cast<float>(edge), height) + AcrossOf(s) * (edge == 0 ? inset : -inset);
}

Vector3 JumpRampMeshBuilder::LowerNode(int edge, float distance) const
{
    // The nodes are centre lines: half a beam up, the lower rail rests on the ground, and
    // UpperNode mirrors this below the slab.
    return BeamAt(edge, distance, HalfBeam());
}

Vector3 JumpRampMeshBuilder::UpperNode(int edge, float distance) const
{
    return BeamAt(edge, distance, UndersideAt(distance) - HalfBeam());
}

Vector3 JumpRampMeshBuilder::AcrossAt(float distance) const
{
    return AcrossOf(S(distance));
}

void JumpRampMeshBuilder::AddSideTruss(
    int edge, const std::vector<float>& rows, const std::vector<float>& heads, const std::vector<float>& feet)
{
    // Builds both lists from the same distances, as AddRail reads one across vector per centre.
    const auto rail = [&](const std::vector<float>& along, bool upper) {
        std::vector<Vector3> centers;
        std::vector<Vector3> acrosses;
        for (float d : along) {
            centers.push_back(upper ? UpperNode(edge, d) : LowerNode(edge, d));
            acrosses.push_back(AcrossAt(d));
        }
        AddRail(centers, acrosses);
    };
    rail(RowsBetween(rows, feet.front(), feet.back()), false);
    rail(RowsBetween(rows, heads.front(), heads.back()), true);
    for (int a : PostsOf(static_cast<int>(heads.size())))
        AddPost(edge, feet[static_cast<std::size_t>(a)], heads[static_cast<std::size_t>(a)]);
    for (int p = 0; p + 1 < static_cast<int>(heads.size()); ++p)
        AddDiagonal(edge, heads, feet, p);
}

void JumpRampMeshBuilder::AddDiagonal(
    int edge, const std::vector<float>& heads, const std::vector<float>& feet, int panel)
{
    const auto at = [](const std::vector<float>& list, int i) { return list[static_cast<std::size_t>(i)]; };
    // Counting from the back fixes the last panel's direction whatever the panel count. With six
    // panels, panel 5 gives 1 and falls towards the back foot, panel 4 gives 2 and rises, and so
    // on alternately.
    const int fromBack = static_cast<int>(heads.size()) - 1 - panel;
    const Vector3 across = AcrossAt(at(heads, panel));
    if (fromBack % 2 == 0)
        AddBeam(LowerNode(edge, at(feet, panel)), UpperNode(edge, at(heads, panel + 1)), across);
    else
        AddBeam(UpperNode(edge, at(heads, panel)), LowerNode(edge, at(feet, panel + 1)), across);
}

void JumpRampMeshBuilder::AddPost(int edge, float foot, float head)
{
    const RampSection s = S(head);
    const Vector3 bottom = BeamAt(edge, foot, 0.0f);
    // This first top only gives the post's direction, from which the lean and the depth follow.
    const Vector3 firstTop = BeamAt(edge, head, UndersideAt(head));
    const Vector3 dir = NormalisedOrZero(firstTop - bottom);
    const float lean = Vector3::Dot(s.Up, dir);
    // Half the post's depth along the road, measured level, so a leaning post
    // stays a beam thick across its axis.
    const float f = std::abs(lean) <= ShortVector ? HalfBeam() : HalfBeam() / lean;
    // The slab slopes, so the higher underside of the post's two faces is used; the post then
    // meets the slab over its whole depth and runs slightly into it on the lower side.
    const Vector3 top = BeamAt(edge, head, std::max(UndersideAt(head - f), UndersideAt(head + f)));
    AddPrism(bottom, top, AcrossOf(s) * HalfBeam(), ForwardOf(s) * f);
}

std::pair<Vector3, Vector3> JumpRampMeshBuilder::BackLine(int edge, float foot, float end, float top) const
{
    const Vector3 p0 = BeamAt(edge, foot, 0.0f);
    const Vector3 p1 = BeamAt(edge, end, top);
    // Turns a height into a fraction of the leaning line. With top 2 m and half a beam 0.15 m the
    // cross beams sit at 0.075 and 0.925; without height both fall on the foot.
    const auto share = [top](float h) { return top > 0.0f ? std::clamp(h / top, 0.0f, 1.0f) : 0.0f; };
    return {p0 + (p1 - p0) * share(HalfBeam()), p0 + (p1 - p0) * share(top - HalfBeam())};
}

void JumpRampMeshBuilder::AddBackFrame(float foot, float end, float top)
{
    const RampSection s = S(end);
    const auto [l0, l1] = BackLine(0, foot, end, top);
    const auto [r0, r1] = BackLine(1, foot, end, top);
    const Vector3 dir = NormalisedOrZero(l1 - l0);
    const Vector3 across = AcrossOf(s);
    // Normal of the leaning back plane. Given to the brace as its across vector, it keeps two of
    // each arm's sides parallel to that plane.
    const Vector3 n = Vector3::Cross(dir, across);
    const Vector3 fwd = ForwardOf(s);
    const float lean = Vector3::Dot(s.Up, dir);
    const float u = std::abs(lean) <= ShortVector ? HalfBeam() : HalfBeam() / lean;
    // Dividing by the lean makes dir * u exactly half a beam high, so the lower cross beam touches
    // the ground and the upper one ends at top; fwd * u likewise keeps the frame one beam thick
    // across its slant.
    AddPrism(l0, r0, fwd * u, dir * u);
    AddPrism(l1, r1, fwd * u, dir * u);
    AddBeam(l0, r1, n);
    AddBeam(r0, l1, n);
}

// --- beam geometry ----------------------------------------------------------------------------

void JumpRampMeshBuilder::AddBeam(const Vector3& from, const Vector3& to, const Vector3& across)
{
    AddRail({from, to}, {across, across});
}

void JumpRampMeshBuilder::AddPrism(const Vector3& from, const Vector3& to, const Vector3& first, const Vector3& second)
{
    // Both ends use the same offsets as given, not squared to the axis as in RingAt, so a leaning
    // post can have level ends.
    AddRings({RingOf(from, first, second), RingOf(to, first, second)}, {from, to});
}

void JumpRampMeshBuilder::AddRail(const std::vector<Vector3>& centers, const std::vector<Vector3>& acrosses)
{
    std::vector<Ring> rings;
    for (std::size_t i = 0; i < centers.size(); ++i)
        rings.push_back(RingAt(centers, acrosses[i], i));
    AddRings(rings, centers);
}

JumpRampMeshBuilder::Ring JumpRampMeshBuilder::RingAt(
    const std::vector<Vector3>& centers, const Vector3& across, std::size_t index) const
{
    const std::size_t last = centers.size() - 1;
    // Runs from the previous centre to the next, so at a bend the ring faces midway and both
    // neighbouring stretches can share it. The end rings use their single neighbour.
    const Vector3 t = NormalisedOrZero(centers[std::min(index + 1, last)] - centers[index == 0 ? 0 : index - 1]);
    Vector3 side = across;
    // Removes the part of the across vector that points along the rail, leaving the ring square to
    // its direction.
    if (t.SqrMagnitude() > 0.0f)
        side = side - t * Vector3::Dot(side, t);
    const Vector3 a = NormalisedOrZero(side) * HalfBeam();
    const Vector3 b = NormalisedOrZero(Vector3::Cross(t, a)) * HalfBeam();
    return RingOf(centers[index], a, b);
}

JumpRampMeshBuilder::Ring JumpRampMeshBuilder::RingOf(const Vector3& c, const Vector3& a, const Vector3& b)
{
    // The corners go round the square, so each one and the next bound one side; AddRailSide and
    // AddCap depend on this order.
    return {c + a + b, c + a - b, c - a - b, c - a + b};
}

void JumpRampMeshBuilder::AddRings(const std::vector<Ring>& rings, const std::vector<Vector3>& centers)
{
    for (int corner = 0; corner < 4; ++corner)
        AddRailSide(rings, corner, centers.front());
    // Needs at least two centres. Each cap faces away from the neighbouring centre, out of the
    // beam.
    AddCap(rings.front(), centers[0] - centers[1]);
    AddCap(rings.back(), centers.back() - centers[centers.size() - 2]);
}

void JumpRampMeshBuilder::AddRailSide(const std::vector<Ring>& rings, int corner, const Vector3& firstCenter)
{
    const std::size_t c = static_cast<std::size_t>(corner);
    const std::size_t next = (c + 1) % 4;
    const int first = static_cast<int>(_vertices.size());
    // Each side has its own pair of vertices per ring, shared with no other side: four sides make
    // 8 per ring, and two caps add the other 8.
    for (const Ring& ring : rings) {
        AddFrameVertex(ring[c], _frame.Color);
        AddFrameVertex(ring[next], _frame.Color);
    }
    // One hint from the first ring serves the whole strip, which holds as long as the rail bends
    // only gently.
    const Vector3 outward = (rings.front()[c] + rings.front()[next]) * 0.5f - firstCenter;
    AddStripQuads(FrameSubMesh, first, static_cast<int>(rings.size()), outward);
}

void JumpRampMeshBuilder::AddCap(const Ring& ring, const Vector3& outward)
{
    AddPanel(ring[0], ring[1], ring[2], ring[3], _frame.Color, outward);
}

} // namespace CodeBase::Logic::Track
