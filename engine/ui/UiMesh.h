#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct UiVertex {
    Vector3 position; // the graphic's local space
    Color color;
    Vector2 uv;
};

// The triangles one graphic draws, in its own local space, split into ranges
// that share a texture (a text draws from the glyph atlas and from its inline
// sprites' textures). Graphics fill it in PopulateMesh; the canvas merges the
// meshes of all its graphics into one.
class UiMesh {
public:
    struct Range {
        TexturePtr texture; // null: plain white
        MaterialPtr material; // null: the canvas's UI material
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void Clear();
    // The texture (and material) of the triangles added from now on.
    void SetTexture(TexturePtr texture, MaterialPtr material = nullptr);

    std::uint32_t AddVertex(const UiVertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A quad from bottom-left, top-left, top-right, bottom-right (any winding
    // draws: UI is not culled).
    void AddQuad(const UiVertex (&corners)[4]);
    // An axis-aligned rectangle with texture coordinates (uMin, vMin, uMax, vMax).
    void AddRect(float xMin, float yMin, float xMax, float yMax, const Color& color, const float uv[4]);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<Range>& Ranges() const { return _ranges; }
    bool Empty() const { return _indices.empty(); }

private:
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Range> _ranges;
    TexturePtr _texture;
    MaterialPtr _material;
};

} // namespace Engine
