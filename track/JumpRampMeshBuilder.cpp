/*
 * Builds the visible ramp as two submeshes: the flat deck surface, and everything structural,
 * including slab, raised stripe bars, nose walls and truss. Shapes are described as pairs of
 * points per row along the road, and strip helpers join neighbouring rows into quads. All parts
 * append to the same vertex and index lists, which Fill finally copies into the target. Build does
 * not clear those lists, so a builder serves one Build, and the deck length can be read only after
 * it.
 */
#include "track/JumpRampMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace CodeBase::Logic::Track {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float DegreesToRadians = 0.017453292f;
// Below this width in metres a section counts as having no across direction, which avoids dividing
// by nearly zero.
constexpr float ShortVector = 1e-5f;
const Color White{1.0f, 1.0f, 1.0f, 1.0f};
const Vector2 NoDeck{0.0f, 0.0f};

} // namespace

JumpRampMeshBuilder::JumpRampMeshBuilder(
    const JumpRampShape& shape, const RampFrame& frame, const RampMarkings& markings, RampSectionAt sectionAt)
    : _shape(shape)
    , _frame(frame)
    , _markings(markings)
    , _sectionAt(std::move(sectionAt))
{
}

// --- read-outs -------------------------------------------------------------------------

float JumpRampMeshBuilder::BackSlant() const
{
    return _frame.BackSlant * DegreesToRadians;
}

// A beam leaning by the slant covers more road than an upright one: a half beam of 0.1 m at 60
// degrees reaches 0.1 / 0.5 = 0.2 m to each side of its axis. The slant has to stay below 90
// degrees, where the cosine reaches zero.
float JumpRampMeshBuilder::BackReach() const
{
    return HalfBeam() / std::cos(BackSlant());
}

// Goes negative near the start, where the deck is lower than the slab is thick: height 0.1 with
// thickness 0.3 gives -0.2. Callers that need a point above ground clamp it themselves.
float JumpRampMeshBuilder::UndersideAt(float distance) const
{
    return _shape.HeightAt(distance) - _frame.DeckThickness;
}

// Compares the two ends of the stretch and not what lies between, so on a rising profile the
// result is the underside at distance + reach.
float JumpRampMeshBuilder::CeilingAt(float distance, float reach) const
{
    return std::max(UndersideAt(distance - reach), UndersideAt(distance + reach));
}

// Finds the first scanned distance where the underside clears the ground by the required number of
// beam widths. The answer can lie up to one scan step past the true crossing. If no point is high
// enough it returns the full length, which makes Build leave the frame out.
float JumpRampMeshBuilder::TrussStart() const
{
    const float needed = static_cast<float>(ClearanceBeams) * BeamWidth();
    const float length = _shape.Length();
    const int steps = static_cast<int>(std::ceil(length / ScanStep));
    for (int i = 0; i <= steps; ++i) {
        // The last step is clamped to the ramp's end: length 1.05 with a step of 0.1 takes 11
        // steps, and the final one tests 1.05 instead of 1.1.
        const float d = std::min(static_cast<float>(i) * ScanStep, length);
        if (UndersideAt(d) >= needed)
            return d;
    }
    return length;
}

// --- section functions --------------------------------------------------------------------

Vector3 JumpRampMeshBuilder::AcrossOf(const RampSection& s)
{
    const Vector3 across = s.Right - s.Left;
    const float length = across.Magnitude();
    return length <= ShortVector ? Vector3::Zero() : across / length;
}

// The operand order matters: right x up gives forward in this coordinate system, and swapping them
// would turn the end panels round.
Vector3 JumpRampMeshBuilder::ForwardOf(const RampSection& s)
{
    return Vector3::Cross(AcrossOf(s), s.Up);
}

float JumpRampMeshBuilder::HalfWidthOf(const RampSection& s)
{
    return (s.Right - s.Left).Magnitude() * 0.5f;
}

// Here across is in signed metres from the section's middle, unlike PointAt, whose edge is a share
// from 0 (left) to 1 (right).
Vector3 JumpRampMeshBuilder::SlabPoint(const RampSection& s, float across, float height)
{
    return (s.Left + s.Right) * 0.5f + AcrossOf(s) * across + s.Up * height;
}

Vector3 JumpRampMeshBuilder::PointAt(const RampSection& s, float edge, float height)
{
    return s.GroundAt(edge) + s.Up * height;
}

// Without stripes there is no bar at the edge, so the slab's rim must not rise above the deck.
float JumpRampMeshBuilder::Raise() const
{
    return _markings.Stripes > 0 ? _markings.StripeRaise : 0.0f;
}

// The rim includes the raise because stripe 0 is a raised bar lying at the very edge; the slab's
// side thereby doubles as that bar's outer wall.
Vector3 JumpRampMeshBuilder::RimAt(float edge, float distance) const
{
    return PointAt(S(distance), edge, _shape.HeightAt(distance) + Raise());
}

Vector3 JumpRampMeshBuilder::UnderAt(float edge, float distance) const
{
    return PointAt(S(distance), edge, UndersideAt(distance));
}

// Half the width left for the plain deck: half width 5 with four 0.3 m stripes per side leaves
// 3.8. Stripes wider than the ramp leave 0, not a negative span.
float JumpRampMeshBuilder::InnerOf(float halfWidth) const
{
    return std::max(halfWidth - _markings.StripeWidth * static_cast<float>(_markings.Stripes), 0.0f);
}

// The offset is measured inwards from the edge and stops at the middle, so stripes on a narrow
// ramp collapse there instead of crossing to the other side.
float JumpRampMeshBuilder::StripeAcross(float halfWidth, float side, float offset) const
{
    return (halfWidth - std::min(offset, halfWidth)) * side;
}

JumpRampMeshBuilder::Span JumpRampMeshBuilder::StripeSpan(float halfWidth, float side, int k) const
{
    const float w = _markings.StripeWidth;
    return {StripeAcross(halfWidth, side, w * static_cast<float>(k)),
        StripeAcross(halfWidth, side, w * static_cast<float>(k + 1))};
}

Vector3 JumpRampMeshBuilder::StripePoint(float distance, float side, float offset, float lift) const
{
    const RampSection s = S(distance);
    return SlabPoint(s, StripeAcross(HalfWidthOf(s), side, offset), _shape.HeightAt(distance) + lift);
}

std::vector<std::pair<float, int>> JumpRampMeshBuilder::StripesBySide() const
{
    std::vector<std::pair<float, int>> stripes;
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < _markings.Stripes; ++k)
            stripes.emplace_back(side, k);
    }
    return stripes;
}

// --- primitives ----------------------------------------------------------------------------

int JumpRampMeshBuilder::AddVertex(const Vector3& position, const Color& color, const Vector2& deck, float halfWidth)
{
    const int index = static_cast<int>(_vertices.size());
    _vertices.push_back(position);
    _colors.push_back(color);
    _deck.push_back(deck);
    _widths.emplace_back(halfWidth, 0.0f);
    return index;
}

int JumpRampMeshBuilder::AddFrameVertex(const Vector3& position, const Color& color)
{
    return AddVertex(position, color, NoDeck, 0.0f);
}

// Takes the corners in ring order and picks the winding whose normal agrees with outward, so
// callers need not care about mirrored sides. The normal comes from the two diagonals, which still
// works when one edge has shrunk to a point.
void JumpRampMeshBuilder::AddQuad(int subMesh, int a, int b, int c, int d, const Vector3& outward)
{
    const auto v = [this](int i) { return _vertices[static_cast<std::size_t>(i)]; };
    const Vector3 n = Vector3::Cross(v(c) - v(a), v(d) - v(b));
    std::vector<std::uint32_t>& out = _indices[static_cast<std::size_t>(subMesh)];
    const std::array<int, 6> order = Vector3::Dot(outward, n) >= 0.0f ? std::array<int, 6>{a, b, c, a, c, d}
                                                                      : std::array<int, 6>{a, c, b, a, d, c};
    for (int i : order)
        out.push_back(static_cast<std::uint32_t>(i));
}

// One outward vector serves the whole strip. Only the sign of its dot product with each quad's
// normal counts, so the direction at the start line suffices as long as the strip bends less than
// 90 degrees away from it.
void JumpRampMeshBuilder::AddStripQuads(int subMesh, int start, int rows, const Vector3& outward)
{
    for (int r = 0; r + 1 < rows; ++r) {
        const int s = start + r * 2;
        AddQuad(subMesh, s, s + 1, s + 3, s + 2, outward);
    }
}

void JumpRampMeshBuilder::AddStrip(
    const std::vector<float>& rows, const EdgesAt& edgesAt, const Color& color, const Vector3& outward)
{
    const int first = static_cast<int>(_vertices.size());
    for (float d : rows) {
        const auto [p, q] = edgesAt(d);
        AddFrameVertex(p, color);
        AddFrameVertex(q, color);
    }
    AddStripQuads(FrameSubMesh, first, static_cast<int>(rows.size()), outward);
}

// The first UV channel carries metres, across from the middle and along the surface, and the
// second the half width at that row. Both alongs and rows must have the same length, as they are
// read by one index.
void JumpRampMeshBuilder::AddDeckStrip(
    const std::vector<float>& rows, const std::vector<float>& alongs, const SpanAt& spanAt, float lift)
{
    const int first = static_cast<int>(_vertices.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RampSection s = S(rows[i]);
        const float hw = HalfWidthOf(s);
        const auto [a1, a2] = spanAt(hw);
        const float h = _shape.HeightAt(rows[i]) + lift;
        AddVertex(SlabPoint(s, a1, h), White, Vector2(a1, alongs[i]), hw);
        AddVertex(SlabPoint(s, a2, h), White, Vector2(a2, alongs[i]), hw);
    }
    AddStripQuads(DeckSubMesh, first, static_cast<int>(rows.size()), S(0.0f).Up);
}

void JumpRampMeshBuilder::AddPanel(
    const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color, const Vector3& outward)
{
    const int first = AddFrameVertex(a, color);
    // The last two corners are swapped because a strip wants two rows of pairs, (a, b) and (d, c),
    // while the panel's corners arrive in ring order.
    AddFrameVertex(b, color);
    AddFrameVertex(d, color);
    AddFrameVertex(c, color);
    AddStripQuads(FrameSubMesh, first, 2, outward);
}

void JumpRampMeshBuilder::AddEndPanel(float distance, const SpanAt& spanAt, float bottom, float top, const Color& color)
{
    const RampSection s = S(distance);
    const auto [a1, a2] = spanAt(HalfWidthOf(s));
    // A panel at the start line faces back towards the approach; one further along faces onward.
    const Vector3 outward = distance > 0.0f ? ForwardOf(s) : -ForwardOf(s);
    AddPanel(SlabPoint(s, a1, top), SlabPoint(s, a2, top), SlabPoint(s, a2, bottom), SlabPoint(s, a1, bottom), color,
        outward);
}

// --- deck, slab, front panels -------------------------------------------------------------------

std::vector<float> JumpRampMeshBuilder::AlongsOf(const std::vector<float>& rows) const
{
    std::vector<float> alongs;
    Vector3 previous;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Vector3 p = SlabPoint(S(rows[i]), 0.0f, _shape.HeightAt(rows[i]));
        alongs.push_back(i == 0 ? 0.0f : alongs.back() + (p - previous).Magnitude());
        previous = p;
    }
    return alongs;
}

void JumpRampMeshBuilder::AddDeck(const std::vector<float>& rows)
{
    const std::vector<float> alongs = AlongsOf(rows);
    _deckLength = alongs.empty() ? 0.0f : alongs.back();
    AddDeckStrip(
        rows, alongs, [this](float hw) { return Span(-InnerOf(hw), InnerOf(hw)); }, 0.0f);
    for (const auto& [side, k] : StripesBySide()) {
        // Odd stripes lie flush in the deck submesh and even ones become raised bars in the frame
        // submesh. Together with the plain middle they tile the full width without overlap.
        if (k % 2 != 0) {
            AddDeckStrip(
                rows, alongs, [this, side = side, k = k](float hw) { return StripeSpan(hw, side, k); }, 0.0f);
        } else {
            AddBar(rows, side, k);
        }
    }
}

void JumpRampMeshBuilder::AddBar(const std::vector<float>& rows, float side, int k)
{
    const RampSection start = S(0.0f);
    const Vector3 across0 = AcrossOf(start);
    const float w = _markings.StripeWidth;
    const float outer = w * static_cast<float>(k);
    const float inner = w * static_cast<float>(k + 1);
    const float raise = Raise();
    const Color& color = _markings.StripeColor;
    AddStrip(
        rows,
        [=, this](
            float d) { return std::pair(StripePoint(d, side, outer, raise), StripePoint(d, side, inner, raise)); },
        color, start.Up);
    // With no raise the walls would have zero height, so the top strip alone remains.
    if (_markings.Stripes > 0 && _markings.StripeRaise > 0.0f) {
        AddStrip(
            rows,
            [=, this](
                float d) { return std::pair(StripePoint(d, side, inner, raise), StripePoint(d, side, inner, 0.0f)); },
            color, -across0 * side);
        // The outermost bar needs no outer wall, because the slab's side already reaches up to its
        // top.
        if (k > 0) {
            AddStrip(
                rows,
                [=, this](float d) {
                    return std::pair(StripePoint(d, side, outer, raise), StripePoint(d, side, outer, 0.0f));
                },
                color, across0 * side);
        }
    }
}

void JumpRampMeshBuilder::AddSlab(const std::vector<float>& rows)
{
    const RampSection start = S(0.0f);
    const Vector3 across0 = AcrossOf(start);
    AddStrip(
        rows, [this](float d) { return std::pair(RimAt(0.0f, d), UnderAt(0.0f, d)); }, _frame.Color, -across0);
    AddStrip(
        rows, [this](float d) { return std::pair(RimAt(1.0f, d), UnderAt(1.0f, d)); }, _frame.Color, across0);
    AddStrip(
        rows, [this](float d) { return std::pair(UnderAt(0.0f, d), UnderAt(1.0f, d)); }, _frame.UndersideColor,
        -start.Up);
    const float length = _shape.Length();
    // This panel closes the slab only up to deck height; the ends of raised bars stand on top of
    // it and are added separately.
    AddEndPanel(
        length, [](float hw) { return Span(-hw, hw); }, UndersideAt(length), _shape.HeightAt(length),
        _markings.DeckColor);
    if (_markings.Stripes > 0 && _markings.StripeRaise > 0.0f) {
        AddBarEnds(0.0f);
        AddBarEnds(length);
    }
}

void JumpRampMeshBuilder::AddBarEnds(float distance)
{
    const float bottom = _shape.HeightAt(distance);
    for (const auto& [side, k] : StripesBySide()) {
        if (k % 2 != 0)
            continue;
        AddEndPanel(
            distance, [this, side = side, k = k](float hw) { return StripeSpan(hw, side, k); }, bottom,
            bottom + Raise(), _markings.StripeColor);
    }
}

// Closes the gap between ground and slab on both sides up to noseEnd. The rows before it are
// reused and noseEnd is appended: rows 0, 0.75, 1.5 with noseEnd 1 give 0, 0.75, 1. A noseEnd of 0
// leaves a single row and adds nothing.
void JumpRampMeshBuilder::AddNose(const std::vector<float>& rows, float noseEnd)
{
    std::vector<float> nose;
    for (float d : rows) {
        if (d < noseEnd)
            nose.push_back(d);
    }
    if (std::find(nose.begin(), nose.end(), noseEnd) == nose.end())
        nose.push_back(noseEnd);
    if (nose.size() < 2)
        return;
    const Vector3 across0 = AcrossOf(S(0.0f));
    for (float edge : {0.0f, 1.0f}) {
        const Vector3 outward = edge == 0.0f ? -across0 : across0;
        const EdgesAt noseEdge = [this, edge](float d) {
            const RampSection s = S(d);
            const Vector3 g = s.GroundAt(edge);
            // Where the slab still dips below ground the wall shrinks to zero height instead of
            // turning upside down.
            return std::pair(g, g + s.Up * std::max(UndersideAt(d), 0.0f));
        };
        AddStrip(nose, noseEdge, _frame.Color, outward);
        // The second strip has its own vertices and the opposite winding, so the thin wall shows
        // from inside as well, with normals of its own.
        AddStrip(nose, noseEdge, _frame.Color, -outward);
    }
}

// --- the whole mesh -------------------------------------------------------------------------------

void JumpRampMeshBuilder::Build(Engine::Mesh& target)
{
    const std::vector<float> rows = _shape.DeckRows();
    const float noseEnd = TrussStart();
    const float end = _shape.Length() - BackReach();
    AddDeck(rows);
    AddSlab(rows);
    // The truss needs at least two beam widths between nose and back. With 0.2 m beams and end at
    // 11.9, a nose ending at 5 leaves room, while one ending at 11.6 leaves 0.3 < 0.4, and the
    // side walls then run the whole length instead.
    if (end - noseEnd >= 2.0f * BeamWidth()) {
        AddNose(rows, noseEnd);
        AddFrame(rows, noseEnd, end);
    } else {
        AddNose(rows, _shape.Length());
    }
    Fill(target);
}

void JumpRampMeshBuilder::Fill(Engine::Mesh& target) const
{
    target.Clear();
    target.SetSubMeshCount(2);
    // Chosen from the vertex count before any triangles are set, since 16-bit indices cannot
    // address a large mesh.
    target.SetIndexFormat(Engine::Mesh::FormatFor(_vertices.size()));
    target.SetVertices(_vertices);
    target.SetColors(_colors);
    target.SetUVs(0, _deck);
    target.SetUVs(1, _widths);
    target.SetTriangles(_indices[DeckSubMesh], DeckSubMesh);
    target.SetTriangles(_indices[FrameSubMesh], FrameSubMesh);
    target.RecalculateNormals();
    target.RecalculateBounds();
}

} // namespace CodeBase::Logic::Track
