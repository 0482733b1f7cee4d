#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderFwd.h"
#include "track/JumpRampShape.h"
#include "track/RampLook.h"

namespace CodeBase::Logic::Track {

// The ramp's render mesh, in two sub-meshes:
//   0  the deck (white vertices; uv = signed metres across from the centre
//      line and metres along it, uv2.x = half the deck width), painted by the
//      deck material from the markings;
//   1  the rest in vertex colours: the slab's sides, underside and back, the
//      raised stripe bars, the double-sided front panels under the low part
//      and the steel truss under the high part (JumpRampTruss.cpp).
// Every quad faces the side its `outward` hint points to. The default ramp
// has 1,500 vertices: 114 of them in sub-mesh 0's 108 triangles, and 1,046
// triangles in sub-mesh 1.
class JumpRampMeshBuilder {
public:
    static constexpr int DeckSubMesh = 0;
    static constexpr int FrameSubMesh = 1;
    static constexpr int ClearanceBeams = 2; // clearance under the deck, in beam widths, for the truss
    static constexpr int PanelBeams = 2; // smallest truss panel, in beam widths
    static constexpr float BeamInset = 0.03f; // metres between a beam's side and the ramp edge
    static constexpr float ScanStep = 0.05f; // metres between tested truss starts

    JumpRampMeshBuilder(
        const JumpRampShape& shape, const RampFrame& frame, const RampMarkings& markings, RampSectionAt sectionAt);

    void Build(Engine::Mesh& target);
    // Metres along the deck's centre line, start to end (valid after Build).
    float DeckLength() const { return _deckLength; }

    // --- read-outs, for the truss and tests ---------------------------------------
    float BeamWidth() const { return _frame.BeamWidth; }
    float HalfBeam() const { return _frame.BeamWidth * 0.5f; }
    float BackSlant() const; // radians
    float BackReach() const; // half a beam along the ground under the leaning back frame
    // Where the truss begins: the first distance (in 5 cm steps) whose underside clears two beams.
    float TrussStart() const;
    float UndersideAt(float distance) const;
    float CeilingAt(float distance, float reach) const;

private:
    using Span = std::pair<float, float>;
    using SpanAt = std::function<Span(float halfWidth)>;
    using EdgesAt = std::function<std::pair<Engine::Vector3, Engine::Vector3>(float distance)>;
    using Ring = std::array<Engine::Vector3, 4>;

    // section functions
    RampSection S(float distance) const { return _sectionAt(distance); }
    static Engine::Vector3 AcrossOf(const RampSection& s);
    static Engine::Vector3 ForwardOf(const RampSection& s);
    static float HalfWidthOf(const RampSection& s);
    static Engine::Vector3 SlabPoint(const RampSection& s, float across, float height);
    static Engine::Vector3 PointAt(const RampSection& s, float edge, float height);
    float Raise() const;
    Engine::Vector3 RimAt(float edge, float distance) const;
    Engine::Vector3 UnderAt(float edge, float distance) const;
    float InnerOf(float halfWidth) const;
    float StripeAcross(float halfWidth, float side, float offset) const;
    Span StripeSpan(float halfWidth, float side, int k) const;
    Engine::Vector3 StripePoint(float distance, float side, float offset, float lift) const;
    std::vector<std::pair<float, int>> StripesBySide() const;

    // primitives
    int AddVertex(
        const Engine::Vector3& position, const Engine::Color& color, const Engine::Vector2& deck, float halfWidth);
    int AddFrameVertex(const Engine::Vector3& position, const Engine::Color& color);
    void AddQuad(int subMesh, int a, int b, int c, int d, const Engine::Vector3& outward);
    void AddStripQuads(int subMesh, int start, int rows, const Engine::Vector3& outward);
    void AddStrip(const std::vector<float>& rows, const EdgesAt& edgesAt, const Engine::Color& color,
        const Engine::Vector3& outward);
    void AddDeckStrip(
        const std::vector<float>& rows, const std::vector<float>& alongs, const SpanAt& spanAt, float lift);
    void AddPanel(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
        const Engine::Vector3& d, const Engine::Color& color, const Engine::Vector3& outward);
    void AddEndPanel(float distance, const SpanAt& spanAt, float bottom, float top, const Engine::Color& color);

    // deck, slab, front panels
    std::vector<float> AlongsOf(const std::vector<float>& rows) const;
    void AddDeck(const std::vector<float>& rows);
    void AddBar(const std::vector<float>& rows, float side, int k);
    void AddSlab(const std::vector<float>& rows);
    void AddBarEnds(float distance);
    void AddNose(const std::vector<float>& rows, float noseEnd);

    // truss (JumpRampTruss.cpp)
    void AddFrame(const std::vector<float>& rows, float start, float end);
    float FootOf(float start, float end, float top) const;
    int PanelsBetween(float start, float end) const;
    static std::vector<float> RowsBetween(const std::vector<float>& rows, float from, float to);
    std::vector<int> PostsOf(int count) const;
    void AddSideTruss(
        int edge, const std::vector<float>& rows, const std::vector<float>& heads, const std::vector<float>& feet);
    void AddPost(int edge, float foot, float head);
    void AddDiagonal(int edge, const std::vector<float>& heads, const std::vector<float>& feet, int panel);
    void AddBackFrame(float foot, float end, float top);
    std::pair<Engine::Vector3, Engine::Vector3> BackLine(int edge, float foot, float end, float top) const;
    Engine::Vector3 BeamAt(int edge, float distance, float height) const;
    Engine::Vector3 LowerNode(int edge, float distance) const;
    Engine::Vector3 UpperNode(int edge, float distance) const;
    Engine::Vector3 AcrossAt(float distance) const;
    void AddBeam(const Engine::Vector3& from, const Engine::Vector3& to, const Engine::Vector3& across);
    void AddPrism(const Engine::Vector3& from, const Engine::Vector3& to, const Engine::Vector3& first,
        const Engine::Vector3& second);
    void AddRail(const std::vector<Engine::Vector3>& centers, const std::vector<Engine::Vector3>& acrosses);
    Ring RingAt(const std::vector<Engine::Vector3>& centers, const Engine::Vector3& across, std::size_t index) const;
    static Ring RingOf(const Engine::Vector3& center, const Engine::Vector3& first, const Engine::Vector3& second);
    void AddRings(const std::vector<Ring>& rings, const std::vector<Engine::Vector3>& centers);
    void AddRailSide(const std::vector<Ring>& rings, int corner, const Engine::Vector3& firstCenter);
    void AddCap(const Ring& ring, const Engine::Vector3& outward);

    void Fill(Engine::Mesh& target) const;

    JumpRampShape _shape;
    RampFrame _frame;
    RampMarkings _markings;
    RampSectionAt _sectionAt;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Color> _colors;
    std::vector<Engine::Vector2> _deck;
    std::vector<Engine::Vector2> _widths;
    std::array<std::vector<std::uint32_t>, 2> _indices;
    float _deckLength = 0.0f;
};

} // namespace CodeBase::Logic::Track
