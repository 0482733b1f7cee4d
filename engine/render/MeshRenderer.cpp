/*
 * Turns an object's mesh and material slots into draw items and a world-space box for culling.
 * Both paths start by finding the mesh through a cached filter handle. The box is measured from
 * the vertices in local space, cached by mesh and version, and moved by the object's current
 * matrix on each request, so moving the object needs no new measurement.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Moves all eight corners and boxes them again, because under rotation any corner can become an
// extreme. A 2 by 2 square turned 45 degrees about Z grows from extents of 1 to about 1.41 in X
// and Y.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix)
{
    const Vector3 lo = local.Min();
    const Vector3 hi = local.Max();
    Vector3 min = matrix.MultiplyPoint3x4(lo);
    Vector3 max = min;
    // Bits 0, 1 and 2 pick hi for x, y and z: corner 5 is (hi.x, lo.y, hi.z). Corner 0 is lo,
    // already used as the seed.
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 p = matrix.MultiplyPoint3x4(
            Vector3{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z});
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    Bounds result;
    result.center = (min + max) * 0.5f;
    result.extents = (max - min) * 0.5f;
    return result;
}

MeshPtr MeshRenderer::Mesh() const
{
    MeshFilter* filter = _filter.Get();
    // Searches again when the handle yields nothing or its filter sits on another object.
    if (filter == nullptr || filter->GetObject() != GetObject()) {
        filter = GetObject()->GetComponent<MeshFilter>();
        _filter = MakeHandle(filter);
    }
    return filter != nullptr ? filter->SharedMesh() : nullptr;
}

const MeshRenderer::BoundsCache& MeshRenderer::LocalBounds(const MeshPtr& mesh) const
{
    // Needs a non-null mesh. The version alone is not enough, as two meshes can have the same
    // count. The weak pointer does not keep a dropped mesh alive.
    if (_bounds.mesh.lock() == mesh && _bounds.version == mesh->Version())
        return _bounds;
    _bounds.mesh = mesh;
    _bounds.version = mesh->Version();
    // When this is true, `local` may still hold an earlier mesh's box, so callers test it first.
    _bounds.empty = mesh->vertices.empty();
    if (!_bounds.empty) {
        Vector3 min = mesh->vertices.front();
        Vector3 max = min;
        for (const Vector3& v : mesh->vertices) {
            min = Vector3::Min(min, v);
            max = Vector3::Max(max, v);
        }
        _bounds.local.center = (min + max) * 0.5f;
        _bounds.local.extents = (max - min) * 0.5f;
    }
    return _bounds;
}

bool MeshRenderer::WorldBounds(Bounds& bounds) const
{
    const MeshPtr mesh = Mesh();
    if (!mesh)
        return false;
    const BoundsCache& local = LocalBounds(mesh);
    if (local.empty)
        return false;
    bounds = TransformBounds(local.local, GetObject()->GetTransform().LocalToWorldMatrix());
    return true;
}

void MeshRenderer::CollectDraws(const RenderContext& context, DrawList& out)
{
    const MeshPtr mesh = Mesh();
    if (!mesh)
        return;
    const auto& materials = SharedMaterials();
    const int slots = std::min(mesh->SubMeshCount(), static_cast<int>(materials.size()));
    if (slots == 0)
        return;
    const Matrix4x4 model = GetObject()->GetTransform().LocalToWorldMatrix();
    // The translation column of the matrix: distance is measured to the object's origin, not to
    // the centre of its box.
    const Vector3 position{model.m[12], model.m[13], model.m[14]};
    const float distance = (position - context.cameraPosition).Magnitude();
    for (int slot = 0; slot < slots; ++slot) {
        const MaterialPtr& material = materials[static_cast<std::size_t>(slot)];
        if (!material || IsSlotBatched(slot))
            continue;
        DrawItem item;
        item.call.mesh = mesh;
        item.call.subMesh = slot;
        item.call.material = material;
        item.call.overrides = EffectiveBlock(slot);
        item.call.model = model;
        item.queue = material->RenderQueue();
        item.sortingOrder = SortingOrder();
        item.distance = distance;
        out.push_back(std::move(item));
    }
}

} // namespace Engine
