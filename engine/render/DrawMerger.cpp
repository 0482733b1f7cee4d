#include "engine/render/DrawMerger.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/NormalMatrix.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Engine {

namespace {

// The indices a draw covers, as the backend would work them out; empty when
// it would draw nothing.
std::pair<std::uint32_t, std::uint32_t> Range(const DrawCall& call)
{
    const auto& indices = call.mesh->GetTriangles(call.subMesh);
    if (call.firstIndex >= indices.size())
        return {0, 0};
    const auto available = static_cast<std::uint32_t>(indices.size()) - call.firstIndex;
    std::uint32_t count = call.indexCount == 0 ? available : std::min(call.indexCount, available);
    count -= count % 3;
    return {call.firstIndex, count};
}

// The vertices a draw would add to a merge, or 0 when it must be drawn on its
// own: another shader, a big mesh, nothing to draw, or an index past the
// vertices anywhere in the mesh (the backend refuses such a mesh with a log
// line, and must still get the chance).
std::size_t MergeableVertices(const DrawItem& item)
{
    const DrawCall& call = item.call;
    const Shader* shader = call.material ? call.material->GetShader().get() : nullptr;
    if (!call.mesh || shader == nullptr || !shader->Mergeable())
        return 0;
    const Mesh& mesh = *call.mesh;
    const std::size_t vertices = mesh.vertices.size();
    if (vertices == 0 || vertices > DrawMerger::MaxVerticesPerMesh || call.subMesh < 0
        || call.subMesh >= mesh.SubMeshCount() || Range(call).second == 0)
        return 0;
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub)
        for (std::uint32_t index : mesh.GetTriangles(sub))
            if (index >= vertices)
                return 0;
    return vertices;
}

bool SameGroup(const DrawItem& a, const DrawItem& b)
{
    return a.queue == b.queue && a.sortingOrder == b.sortingOrder && a.call.material == b.call.material
        && SameOverrides(a.call.overrides, b.call.overrides);
}

} // namespace

void DrawMerger::Merge(DrawList& opaque)
{
    _groups.clear();
    // Each entry of the new order: an index into `opaque` (>= 0) or a group (-1 - its index).
    std::vector<std::ptrdiff_t> order;
    order.reserve(opaque.size());
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        const std::size_t vertices = MergeableVertices(opaque[i]);
        if (vertices == 0) {
            order.push_back(static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Group* group = nullptr;
        for (Group& candidate : _groups) {
            if (!candidate.open || !SameGroup(opaque[candidate.members.front()], opaque[i]))
                continue;
            if (candidate.vertices + vertices > MaxVerticesPerMerge) {
                candidate.open = false; // full: the next ones start another
                continue;
            }
            group = &candidate;
            break;
        }
        if (group == nullptr) {
            order.push_back(-1 - static_cast<std::ptrdiff_t>(_groups.size()));
            group = &_groups.emplace_back();
        }
        group->members.push_back(i);
        group->vertices += vertices;
    }
    if (_groups.empty())
        return;

    _out.clear();
    _out.reserve(order.size());
    for (const std::ptrdiff_t entry : order) {
        if (entry >= 0) {
            _out.push_back(std::move(opaque[static_cast<std::size_t>(entry)]));
            continue;
        }
        const Group& group = _groups[static_cast<std::size_t>(-1 - entry)];
        if (group.members.size() == 1) {
            _out.push_back(std::move(opaque[group.members.front()]));
            continue;
        }
        DrawItem merged = opaque[group.members.front()];
        merged.call.mesh = Fill(opaque, group);
        merged.call.subMesh = 0;
        merged.call.firstIndex = 0;
        merged.call.indexCount = 0;
        merged.call.model = Matrix4x4::Identity();
        _out.push_back(std::move(merged));
    }
    opaque.swap(_out);
}

MeshPtr DrawMerger::Fill(const DrawList& items, const Group& group)
{
    if (_used == _pool.size())
        _pool.push_back(std::make_shared<Mesh>("Merged draws"));
    MeshPtr mesh = _pool[_used++];
    mesh->vertices.clear();
    mesh->normals.clear();
    mesh->colors.clear();
    mesh->uv.clear();
    mesh->uv2.clear();

    // A member without colours or uvs gets what the backend reads for a
    // missing array (white, zero), so it looks as it did drawn alone.
    bool colors = false, uv = false, uv2 = false;
    for (const std::size_t m : group.members) {
        const Mesh& source = *items[m].call.mesh;
        colors = colors || !source.colors.empty();
        uv = uv || !source.uv.empty();
        uv2 = uv2 || !source.uv2.empty();
    }
    std::vector<std::uint32_t> indices;
    for (const std::size_t m : group.members) {
        const DrawCall& call = items[m].call;
        const Mesh& source = *call.mesh;
        const Matrix4x4& model = call.model;
        float normal[9];
        detail::NormalMatrix(model, normal);
        const float* a = model.m;
        const float det = a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2])
            + a[8] * (a[1] * a[6] - a[5] * a[2]);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (std::size_t v = 0; v < source.vertices.size(); ++v) {
            mesh->vertices.push_back(model.MultiplyPoint3x4(source.vertices[v]));
            const Vector3 n = v < source.normals.size() ? source.normals[v] : Vector3{0.0f, 1.0f, 0.0f};
            mesh->normals.push_back({normal[0] * n.x + normal[3] * n.y + normal[6] * n.z,
                normal[1] * n.x + normal[4] * n.y + normal[7] * n.z, normal[2] * n.x + normal[5] * n.y + normal[8] * n.z});
            if (colors)
                mesh->colors.push_back(v < source.colors.size() ? source.colors[v] : Color{1.0f, 1.0f, 1.0f, 1.0f});
            if (uv)
                mesh->uv.push_back(v < source.uv.size() ? source.uv[v] : Vector2{});
            if (uv2)
                mesh->uv2.push_back(v < source.uv2.size() ? source.uv2[v] : Vector2{});
        }
        // A mirroring model turned the screen winding round (the backend
        // flips the front face for it); placed here, its triangles are
        // turned instead.
        const bool mirrors = det < 0.0f;
        const auto [first, count] = Range(call);
        const auto& list = source.GetTriangles(call.subMesh);
        for (std::uint32_t i = first; i + 2 < first + count; i += 3) {
            indices.push_back(base + list[i]);
            indices.push_back(base + list[mirrors ? i + 2 : i + 1]);
            indices.push_back(base + list[mirrors ? i + 1 : i + 2]);
        }
    }
    mesh->SetIndexFormat(Mesh::FormatFor(mesh->vertices.size()));
    mesh->SetTriangles(std::move(indices), 0);
    return mesh;
}

} // namespace Engine
