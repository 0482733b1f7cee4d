/*
 * Samples the ramp's cross-section row by row and stitches the points into one triangle mesh for
 * physics. Top, walls and back each append their own vertices and remember the index they started
 * at, so no vertex is shared across an edge and recalculated normals stay separate per face. Which
 * way a face points is decided purely by the order in which corners reach AddQuad.
 */
#include "track/JumpRampColliderBuilder.h"

#include "engine/render/Mesh.h"

namespace CodeBase::Logic::Track {

using Engine::Vector3;

JumpRampColliderBuilder::JumpRampColliderBuilder(const JumpRampShape& shape, RampSectionAt sectionAt)
    : _shape(shape)
    , _sectionAt(std::move(sectionAt))
{
}

Vector3 JumpRampColliderBuilder::SurfaceAt(const RampSection& section, float across, float distance) const
{
    return section.GroundAt(across) + section.Up * _shape.HeightAt(distance);
}

// Corners come in zigzag order, with b-c as the shared diagonal, and the front is the side that (b
// - a) x (c - a) points to. Swapping b and c flips the quad.
void JumpRampColliderBuilder::AddQuad(int a, int b, int c, int d)
{
    for (int i : {a, b, c, c, b, d})
        _triangles.push_back(static_cast<std::uint32_t>(i));
}

void JumpRampColliderBuilder::AddSurface()
{
    const std::vector<float> rows = _shape.DeckRows();
    const int first = static_cast<int>(_vertices.size());
    for (float d : rows) {
        const RampSection section = _sectionAt(d);
        _vertices.push_back(SurfaceAt(section, 0.0f, d));
        _vertices.push_back(SurfaceAt(section, 1.0f, d));
    }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        // Each row holds two vertices, left then right, so row i starts at first + 2i and s + 2 is
        // the left point of the next row.
        const int s = first + static_cast<int>(i) * 2;
        AddQuad(s, s + 2, s + 1, s + 3);
    }
}

void JumpRampColliderBuilder::AddWall(float edge, bool facesLeft)
{
    const std::vector<float> rows = _shape.WallRows();
    const int first = static_cast<int>(_vertices.size());
    for (float d : rows) {
        const RampSection section = _sectionAt(d);
        _vertices.push_back(section.GroundAt(edge));
        _vertices.push_back(SurfaceAt(section, edge, d));
    }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const int s = first + static_cast<int>(i) * 2;
        // Pairs here are ground then top. Going along the road first turns the face left, going up
        // first turns it right.
        if (facesLeft)
            AddQuad(s, s + 2, s + 1, s + 3);
        else
            AddQuad(s, s + 1, s + 2, s + 3);
    }
}

void JumpRampColliderBuilder::AddBack()
{
    const float length = _shape.Length();
    const RampSection section = _sectionAt(length);
    const int s = static_cast<int>(_vertices.size());
    _vertices.push_back(section.GroundAt(0.0f));
    _vertices.push_back(section.GroundAt(1.0f));
    _vertices.push_back(SurfaceAt(section, 0.0f, length));
    _vertices.push_back(SurfaceAt(section, 1.0f, length));
    AddQuad(s, s + 1, s + 2, s + 3);
}

void JumpRampColliderBuilder::Build(Engine::Mesh& target)
{
    _vertices.clear();
    _triangles.clear();
    AddSurface();
    AddWall(0.0f, true);
    AddWall(1.0f, false);
    AddBack();
    // Old triangles go before the vertices change, since their indices belong to the previous
    // vertex list.
    target.Clear();
    target.SetVertices(_vertices);
    target.SetTriangles(_triangles, 0);
    target.RecalculateNormals();
    target.RecalculateBounds();
}

} // namespace CodeBase::Logic::Track
