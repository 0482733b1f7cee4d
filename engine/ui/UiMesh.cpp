/*
 * Collects the vertices and indices of one graphic and cuts the index list into ranges by texture
 * and material. Quads and rectangles all end up in AddTriangle, which decides when a new range
 * starts.
 */
#include "engine/ui/UiMesh.h"

namespace Engine {

void UiMesh::Clear()
{
    _vertices.clear();
    _indices.clear();
    _ranges.clear();
    _texture.reset();
    _material.reset();
}

void UiMesh::SetTexture(TexturePtr texture, MaterialPtr material)
{
    // Opens no range by itself, so a texture that gets no triangles leaves no empty range behind.
    _texture = std::move(texture);
    _material = std::move(material);
}

std::uint32_t UiMesh::AddVertex(const UiVertex& vertex)
{
    _vertices.push_back(vertex);
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // Only the last range is compared, which keeps draw order: textures A, B, A give three ranges.
    // After two quads with A, the range for B starts at index 12.
    if (_ranges.empty() || _ranges.back().texture != _texture || _ranges.back().material != _material)
        _ranges.push_back(Range{_texture, _material, static_cast<std::uint32_t>(_indices.size()), 0});
    _indices.insert(_indices.end(), {a, b, c});
    _ranges.back().indexCount += 3;
}

void UiMesh::AddQuad(const UiVertex (&corners)[4])
{
    const std::uint32_t base = AddVertex(corners[0]);
    AddVertex(corners[1]);
    AddVertex(corners[2]);
    AddVertex(corners[3]);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

void UiMesh::AddRect(float xMin, float yMin, float xMax, float yMax, const Color& color, const float uv[4])
{
    const UiVertex corners[4] = {
        {Vector3{xMin, yMin, 0.0f}, color, Vector2{uv[0], uv[1]}},
        {Vector3{xMin, yMax, 0.0f}, color, Vector2{uv[0], uv[3]}},
        {Vector3{xMax, yMax, 0.0f}, color, Vector2{uv[2], uv[3]}},
        {Vector3{xMax, yMin, 0.0f}, color, Vector2{uv[2], uv[1]}},
    };
    AddQuad(corners);
}

} // namespace Engine
