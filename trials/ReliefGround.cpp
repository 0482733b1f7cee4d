/*
 * Lays a wide terrain mesh under a track. Build samples the track's path, takes its bounding box,
 * turns each side into grid values with BuildAxis and hands both lists to ReliefMeshBuilder, which
 * asks the relief map for weights and a height at every grid crossing. The object and its mesh are
 * kept until Clear drops them, which happens before each build and on destruction.
 */
#include "trials/ReliefGround.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "track/RaceTrack.h"
#include "trials/TrackPathSampling.h"

namespace CodeBase::Logic::Trials {

ReliefMeshBuilder::ReliefMeshBuilder(const ReliefMap& map)
    : _map(map)
{
}

std::shared_ptr<Engine::Mesh> ReliefMeshBuilder::Build(
    const std::vector<float>& columns, const std::vector<float>& rows, float level, const Engine::Transform& space)
{
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Color> colors;
    vertices.reserve(columns.size() * rows.size());
    colors.reserve(columns.size() * rows.size());
    const float amplitude = _map.Amplitude();
    for (float z : rows) {
        for (float x : columns) {
            const ReliefMap::Weights w = _map.WeightsAt({x, z});
            const float height = _map.Height({x, z}, w);
            // The map is sampled at world x and z; only the finished vertex is converted to the
            // container's space.
            vertices.push_back(space.InverseTransformPoint({x, height + level, z}));
            // Maps -amplitude..amplitude to 0..1: with an amplitude of 20, a height of -20 gives
            // 0, 0 gives 0.5 and 20 gives 1. Flat relief would divide by zero, so its shade is 0.
            const float shade = amplitude > 0.0f ? std::clamp((height + amplitude) / (2.0f * amplitude), 0.0f, 1.0f) : 0.0f;
            colors.push_back(Engine::Color{w.Suburb, w.Farms, w.Hills, shade});
        }
    }
    const auto width = static_cast<std::uint32_t>(columns.size());
    std::vector<std::uint32_t> triangles;
    if (columns.size() > 1 && rows.size() > 1) {
        triangles.reserve((columns.size() - 1) * (rows.size() - 1) * 6);
        for (std::uint32_t i = 0; i + 1 < rows.size(); ++i) {
            for (std::uint32_t j = 0; j + 1 < width; ++j) {
                const std::uint32_t c = i * width + j;
                // Two triangles per cell, wound so that their normals point up as long as both
                // axes rise. With 3 columns, the first cell gives 0, 3, 1 and 1, 3, 4.
                triangles.insert(triangles.end(), {c, c + width, c + 1, c + 1, c + width, c + width + 1});
            }
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>(MeshName);
    // The vertex count has to be read here, before the vector is moved away.
    mesh->SetIndexFormat(Engine::Mesh::FormatFor(vertices.size()));
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

ReliefGround::ReliefGround(Settings settings, Engine::MaterialPtr material)
    : _settings(std::move(settings))
    , _material(std::move(material))
{
}

std::vector<float> ReliefGround::BuildAxis(float min, float max) const
{
    const float start = min - _settings.Margin;
    const float end = max + _settings.Margin;
    const float spacing = std::max(_settings.Spacing, 1.0f);
    // Whole cells no wider than the spacing: a footprint of 0..500 with the default margin is 2500
    // m long, so 2500 / 60 rounds up to 42 cells of about 59.5 m. A zero length still gives one
    // cell.
    const int count = std::max(1, static_cast<int>(std::ceil((end - start) / spacing)));
    std::vector<float> rings;
    // A growth of 1 or less would never reach the extent in few rings: such
    // data gets evenly spaced rings instead of an endless loop.
    const float growth = std::max(_settings.Growth, 1.0f);
    float step = spacing;
    float distance = 0.0f;
    // The first ring is already one growth step wider than the core. With the defaults the steps
    // are 72, 86.4 and so on, and the 15th ring ends the loop at about 5187 m, just past the
    // extent.
    while (distance < _settings.Extent && rings.size() < 1000) {
        step *= growth;
        distance += step;
        rings.push_back(distance);
    }
    std::vector<float> axis;
    axis.reserve(rings.size() * 2 + static_cast<std::size_t>(count) + 1);
    // Walked backwards so that the axis rises from end to end, which the triangle winding relies
    // on.
    for (auto it = rings.rbegin(); it != rings.rend(); ++it)
        axis.push_back(start - *it);
    for (int i = 0; i <= count; ++i)
        axis.push_back(start + (end - start) * (static_cast<float>(i) / static_cast<float>(count)));
    for (float ring : rings)
        axis.push_back(end + ring);
    return axis;
}

void ReliefGround::Clear()
{
    if (Engine::Object* ground = _ground.Get())
        ground->GetWorld().Destroy(ground);
    _ground = {};
    _mesh.reset();
}

void ReliefGround::Build(const Track::RaceTrack& track)
{
    // Comes before the early returns, so a track without a container or path ends up with no
    // ground instead of the previous one.
    Clear();
    Engine::Object* container = track.Container();
    if (container == nullptr)
        return;
    const std::vector<Engine::Vector2> points = TrackPathSampling::SampleFlat(track.Path(), SampleStep);
    if (points.empty())
        return;
    // The flat points carry z in their y member.
    float minX = points.front().x, maxX = minX, minZ = points.front().y, maxZ = minZ;
    for (const Engine::Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y);
        maxZ = std::max(maxZ, p.y);
    }
    const float level = track.FinishPosition().y - _settings.Depth;
    ReliefMeshBuilder builder(_settings.Map);
    _mesh = builder.Build(BuildAxis(minX, maxX), BuildAxis(minZ, maxZ), level, container->GetTransform());

    Engine::Object* ground = GetWorld().CreateObject(GroundName, container);
    // The vertices are already in the container's space, so any offset here would shift the ground
    // twice.
    ground->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    ground->SetTag(std::string(Engine::StaticBatching::NoBatchTag));
    ground->AddComponent<Engine::MeshFilter>(_mesh);
    ground->AddComponent<Engine::MeshRenderer>(_material);
    _ground = Engine::MakeHandle(ground);
}

} // namespace CodeBase::Logic::Trials
