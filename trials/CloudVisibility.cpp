/*
 * Decides which clouds are drawn and in what order. Refresh finds each cloud's place around the
 * camera, drops those past the fade end or outside the frustum, sorts the rest by distance and
 * reports whether the list differs from the last one.
 */
#include "trials/CloudVisibility.h"

#include <algorithm>
#include <cmath>

namespace CodeBase::Logic::Trials {

CloudVisibility::CloudVisibility(std::vector<CloudPart> parts)
    : _parts(std::move(parts))
    , _distances(_parts.size(), 0.0f)
{
    // Starts with every cloud in build order, the same as the layer's first index list, so an
    // unchanged first Refresh needs no rewrite.
    _visible.reserve(_parts.size());
    for (int i = 0; i < static_cast<int>(_parts.size()); ++i)
        _visible.push_back(i);
}

Engine::Vector3 CloudVisibility::WorldCenter(
    int index, const Engine::Matrix4x4& localToWorld, const Engine::Vector3& cameraPosition) const
{
    const Engine::Vector3& local = _parts[static_cast<std::size_t>(index)].Center;
    Engine::Vector3 world = localToWorld.MultiplyPoint3x4(local);
    if (_areaSize > 0.0f) {
        const float ox = local.x + _drift.x - cameraPosition.x;
        const float oz = local.z + _drift.y - cameraPosition.z;
        // Shifts by whole tiles to the copy nearest the camera: with an area of 1800, an offset of
        // 1000 becomes -800. Height still comes from the matrix.
        world.x = cameraPosition.x + ox - _areaSize * std::floor(ox / _areaSize + 0.5f);
        world.z = cameraPosition.z + oz - _areaSize * std::floor(oz / _areaSize + 0.5f);
    }
    return world;
}

bool CloudVisibility::Refresh(
    const Engine::Matrix4x4& localToWorld, const Engine::FrustumPlanes& frustum, const Engine::Vector3& cameraPosition)
{
    // Keeps the last result for the comparison below and reuses its storage.
    _previous.swap(_visible);
    _visible.clear();
    const float fadeEndSquared = _fadeEnd * _fadeEnd;
    for (int i = 0; i < static_cast<int>(_parts.size()); ++i) {
        const Engine::Vector3 centre = WorldCenter(i, localToWorld, cameraPosition);
        const float dx = centre.x - cameraPosition.x;
        const float dz = centre.z - cameraPosition.z;
        if (dx * dx + dz * dz >= fadeEndSquared)
            continue;
        const float radius = _parts[static_cast<std::size_t>(i)].Radius;
        // Outside only if the whole bounding sphere lies behind one plane.
        const bool outside = std::any_of(frustum.begin(), frustum.end(),
            [&](const Engine::Plane& plane) { return plane.DistanceTo(centre) < -radius; });
        if (outside)
            continue;
        _distances[static_cast<std::size_t>(i)] = (centre - cameraPosition).SqrMagnitude();
        _visible.push_back(i);
    }
    std::sort(_visible.begin(), _visible.end(), [this](int a, int b) {
        return _distances[static_cast<std::size_t>(a)] > _distances[static_cast<std::size_t>(b)];
    });
    return _visible != _previous;
}

} // namespace CodeBase::Logic::Trials
