/*
 * Turns cloud placements into the vertex, uv and index lists of a single mesh. Add draws a cell
 * and a mirroring from the caller's generator, then appends one quad and the part that records its
 * centre, radius and first index. Build can follow any number of Adds and leaves the lists
 * untouched.
 */
#include "trials/CloudSpriteBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "trials/RandomExtensions.h"

namespace CodeBase::Logic::Trials {

CloudSpriteBuilder::CloudSpriteBuilder(SpriteCloudStyle style)
    : _style(style)
{
}

void CloudSpriteBuilder::Add(
    Track::SubtractiveRandom& generator, Engine::Vector3 position, float scale, float heightScale, float pivot)
{
    // Both draws advance the caller's generator, so adding or reordering one changes every later
    // cloud.
    const int cell = _style.FirstCell + RandomExtensions::Below(generator, _style.CellCount);
    const bool mirrored = RandomExtensions::Below(generator, 2) == 0;

    const int columns = std::max(_style.Columns, 1);
    const int rows = std::max(_style.Rows, 1);
    const float cw = 1.0f / static_cast<float>(columns);
    const float ch = 1.0f / static_cast<float>(rows);
    float x = cw * static_cast<float>(cell % columns);
    // Cells count from the top row while v grows upwards: with 4 columns and 2 rows, cell 5 gets x
    // 0.25 and y 0.
    const float y = 1.0f - ch * static_cast<float>(cell / columns + 1);
    float width = cw;
    if (mirrored) {
        x += cw;
        width = -cw;
    }

    const float w = _style.Size * scale;
    const float h = _style.Size * scale * heightScale;
    const float radius = std::sqrt(w * w + h * h) / 2.0f;
    _maxRadius = std::max(_maxRadius, radius);
    // Moves from the pivot to the middle: pivot 1 and h 50 put the centre 25 below the position.
    const Engine::Vector3 centre = position + Engine::Vector3::Up() * ((0.5f - pivot) * h);

    const auto first = static_cast<std::uint32_t>(_centers.size());
    _parts.push_back(CloudPart{centre, radius, static_cast<int>(_triangles.size()), 6});
    for (int i = 0; i < 4; ++i)
        _centers.push_back(centre);
    _uvs.insert(_uvs.end(), {{x, y}, {x, y + ch}, {x + width, y + ch}, {x + width, y}});
    _corners.insert(_corners.end(), {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}});
    _triangles.insert(_triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

std::shared_ptr<Engine::Mesh> CloudSpriteBuilder::Build() const
{
    auto mesh = std::make_shared<Engine::Mesh>(MeshName);
    mesh->SetIndexFormat(Engine::Mesh::FormatFor(_centers.size()));
    mesh->SetVertices(_centers);
    mesh->SetUVs(0, _uvs);
    mesh->SetUVs(1, _corners);
    mesh->SetTriangles(_triangles);
    mesh->RecalculateBounds();
    // The vertices all sit at cloud centres, so the recalculated bounds miss the quads' extent;
    // Expand takes the growth of both sides together.
    mesh->bounds.Expand(2.0f * _maxRadius);
    return mesh;
}

} // namespace CodeBase::Logic::Trials
