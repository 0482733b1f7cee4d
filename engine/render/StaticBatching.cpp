/*
 * Merges the meshes of objects that won't move into one mesh per material name, placed in the
 * root's local space. Combine filters the objects and groups their mesh slots, Build bakes each
 * group's vertices and indices into a batch, and the batches go to a StaticBatchRenderer on the
 * root. Only after that are the slots marked as batched on their own renderers. Nothing changes on
 * the root when no slot qualifies.
 */
#include "engine/render/StaticBatching.h"

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatchRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace Engine {

namespace {

// One material slot of one renderer. The raw pointer is used only during Combine; what outlives it
// is the handle Build stores in the member.
struct Entry {
    MeshRenderer* renderer;
    MeshPtr mesh;
    int slot;
    Matrix4x4 toRoot;
};

// Depth first, parent before children, with the starting object included. Inactive objects are
// collected too and dropped later by Combine.
void Walk(Object& object, std::vector<Object*>& out)
{
    out.push_back(&object);
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        Walk(transform.GetChild(i)->GetObject(), out);
}

// Build indexes its remap table and the source vertices without checks, so this must pass first.
// One bad index in any submesh rejects the whole mesh.
bool IndicesInRange(const Mesh& mesh)
{
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub)
        for (std::uint32_t index : mesh.GetTriangles(sub))
            if (index >= mesh.vertices.size())
                return false;
    return true;
}

// Inverse transpose of the upper 3x3, for normals; also reports whether the
// matrix mirrors (negative determinant), which reverses the winding.
Matrix4x4 NormalMatrix(const Matrix4x4& m, bool& mirrors)
{
    Matrix4x4 linear = m;
    linear.m[12] = linear.m[13] = linear.m[14] = 0.0f;
    const float det = m.m[0] * (m.m[5] * m.m[10] - m.m[9] * m.m[6]) - m.m[4] * (m.m[1] * m.m[10] - m.m[9] * m.m[2])
        + m.m[8] * (m.m[1] * m.m[6] - m.m[5] * m.m[2]);
    // A scale of (-1, 1, 1) gives -1 and mirrors; (-1, -1, 1) gives +1, being only a half turn.
    mirrors = det < 0.0f;
    return linear.Inverse().Transpose();
}

// Needs at least one entry, with slots and indices already checked by Combine.
StaticBatchRenderer::Batch Build(const std::string& name, const std::vector<Entry>& entries, Object& root)
{
    StaticBatchRenderer::Batch batch;
    batch.materialName = name;
    batch.material = entries.front().renderer->SharedMaterials()[static_cast<std::size_t>(entries.front().slot)];
    auto mesh = std::make_shared<Mesh>(fmt::format("Static batch '{}' of {}", name, root.Name()));

    // A channel is written for all vertices as soon as one source mesh has it, with white or zero
    // filling in for the others, so every array stays as long as the vertex list.
    bool colors = false, uv = false, uv2 = false;
    std::size_t vertexTotal = 0;
    for (const Entry& entry : entries) {
        colors = colors || !entry.mesh->colors.empty();
        uv = uv || !entry.mesh->uv.empty();
        uv2 = uv2 || !entry.mesh->uv2.empty();
        vertexTotal += entry.mesh->vertices.size();
    }
    // An upper bound: a mesh is counted once per slot, but only the vertices its slot uses are
    // copied.
    mesh->vertices.reserve(vertexTotal);
    mesh->normals.reserve(vertexTotal);

    std::vector<std::uint32_t> indices;
    // Maps a source vertex to its place in the merged mesh, -1 meaning not copied yet. Signed 64
    // bits hold that mark beside every 32-bit index.
    std::vector<std::int64_t> remap;
    for (const Entry& entry : entries) {
        const Mesh& source = *entry.mesh;
        bool mirrors = false;
        const Matrix4x4 normalMatrix = NormalMatrix(entry.toRoot, mirrors);
        // Reset for each entry, because the same source vertex lands elsewhere under another
        // transform.
        remap.assign(source.vertices.size(), -1);
        const auto& list = source.GetTriangles(entry.slot);
        StaticBatchRenderer::Member member;
        member.renderer = MakeHandle<Renderer>(entry.renderer);
        member.slot = entry.slot;
        // Entries append their indices one after another, so members next to each other have
        // touching ranges, which CollectDraws relies on to join them.
        member.firstIndex = static_cast<std::uint32_t>(indices.size());
        Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
            std::numeric_limits<float>::max()};
        Vector3 high = -low;
        // Leftover indices that don't fill a triangle are dropped: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            std::uint32_t corner[3];
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t old = list[i + static_cast<std::size_t>(k)];
                if (remap[old] < 0) {
                    remap[old] = static_cast<std::int64_t>(mesh->vertices.size());
                    mesh->vertices.push_back(entry.toRoot.MultiplyPoint3x4(source.vertices[old]));
                    const Vector3 n = old < source.normals.size() ? source.normals[old] : Vector3::Up();
                    mesh->normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
                    if (colors)
                        mesh->colors.push_back(old < source.colors.size() ? source.colors[old] : Color::White());
                    if (uv)
                        mesh->uv.push_back(old < source.uv.size() ? source.uv[old] : Vector2{});
                    if (uv2)
                        mesh->uv2.push_back(old < source.uv2.size() ? source.uv2[old] : Vector2{});
                }
                corner[k] = static_cast<std::uint32_t>(remap[old]);
                low = Vector3::Min(low, mesh->vertices[corner[k]]);
                high = Vector3::Max(high, mesh->vertices[corner[k]]);
            }
            // A mirroring transform turns the triangle's facing around; swap two
            // corners so it still faces the way it did before batching.
            indices.push_back(corner[0]);
            indices.push_back(mirrors ? corner[2] : corner[1]);
            indices.push_back(mirrors ? corner[1] : corner[2]);
        }
        member.indexCount = static_cast<std::uint32_t>(indices.size()) - member.firstIndex;
        // Without a triangle, low and high still hold their extreme starting values, so the bounds
        // keep their default.
        if (member.indexCount > 0)
            member.localBounds = Bounds::FromMinMax(low, high);
        batch.members.push_back(member);
    }
    // Depends on the final vertex count, so it has to come after the loop.
    mesh->SetIndexFormat(Mesh::FormatFor(mesh->vertices.size()));
    mesh->SetTriangles(std::move(indices), 0);
    mesh->RecalculateBounds();
    // Read before the move below, which leaves the mesh pointer null.
    batch.localBounds = mesh->bounds;
    batch.mesh = std::move(mesh);
    return batch;
}

} // namespace

int StaticBatching::Combine(Object& root)
{
    std::vector<Object*> objects;
    Walk(root, objects);
    return Combine(objects, root);
}

// The objects needn't be below the root; their poses are only expressed relative to it. List each
// one once, since slots are marked after the grouping. Returns the number of batches made by this
// call.
int StaticBatching::Combine(const std::vector<Object*>& objects, Object& root)
{
    const Matrix4x4 rootInverse = root.GetTransform().WorldToLocalMatrix();
    // The map finds a group's position by name, while the vector keeps the order, so batches don't
    // end up sorted alphabetically.
    std::vector<std::pair<std::string, std::vector<Entry>>> groups; // in order of first appearance
    std::map<std::string, std::size_t> groupIndex;

    for (Object* object : objects) {
        if (object == nullptr || object->IsDestroyed() || !object->ActiveInHierarchy()
            || object->CompareTag(NoBatchTag))
            continue;
        for (MeshRenderer* renderer : object->GetComponents<MeshRenderer>()) {
            if (!renderer->Enabled() || renderer->IsDestroyed())
                continue;
            MeshPtr mesh = renderer->Mesh();
            if (!mesh || mesh->vertices.empty())
                continue;
            if (!IndicesInRange(*mesh)) {
                Log::Error("Render",
                    fmt::format(
                        "mesh '{}' on '{}' has indices past its vertices; not batched", mesh->name, object->Name()));
                continue;
            }
            const Matrix4x4 toRoot = rootInverse * object->GetTransform().LocalToWorldMatrix();
            const auto& materials = renderer->SharedMaterials();
            // Three submeshes with two materials give two slots; whatever has no counterpart is
            // ignored.
            const int slots = std::min(mesh->SubMeshCount(), static_cast<int>(materials.size()));
            for (int slot = 0; slot < slots; ++slot) {
                const MaterialPtr& material = materials[static_cast<std::size_t>(slot)];
                // Slots batched by an earlier call are passed over, so calling again adds only
                // what is new.
                if (!material || renderer->IsSlotBatched(slot) || mesh->GetTriangles(slot).empty())
                    continue;
                // For a new name, groups.size() is the position the group is about to take; for a
                // known one emplace changes nothing and returns the existing entry. Different
                // materials with the same name share a mesh but are still drawn separately.
                auto [it, added] = groupIndex.emplace(material->name, groups.size());
                if (added)
                    groups.emplace_back(material->name, std::vector<Entry>{});
                groups[it->second].second.push_back(Entry{renderer, mesh, slot, toRoot});
            }
        }
    }
    if (groups.empty())
        return 0;

    // An existing host is reused and its earlier batches stay.
    StaticBatchRenderer* host = root.GetComponent<StaticBatchRenderer>();
    if (host == nullptr)
        host = &root.AddComponent<StaticBatchRenderer>();
    const Handle<Component> handle = MakeHandle<Component>(host);
    for (const auto& [name, entries] : groups) {
        host->_batches.push_back(Build(name, entries, root));
        for (const Entry& entry : entries) {
            Renderer& renderer = *entry.renderer;
            renderer._batch = handle;
            // Growing keeps flags set for other slots: one true flag becomes true, false, false
            // for three materials.
            renderer._batchedSlots.resize(renderer.SharedMaterials().size(), false);
            renderer._batchedSlots[static_cast<std::size_t>(entry.slot)] = true;
        }
    }
    return static_cast<int>(groups.size());
}

} // namespace Engine
