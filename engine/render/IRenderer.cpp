/*
 * Wraps each backend hook in the checks and counting common to all backends. Draw trims the
 * requested index range to whole triangles that exist, asks MeshUsable whether the indices are
 * valid, and only then calls OnDraw. Counts gather in _current from BeginFrame on and become _last
 * in EndFrame.
 */
#include "engine/render/IRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <fmt/format.h>

namespace Engine {

void IRenderer::BeginFrame()
{
    _current = {};
    OnBeginFrame();
}

void IRenderer::BeginView(const RenderView& view)
{
    ++_current.views;
    OnBeginView(view);
}

// Scans all indices once per mesh version and remembers the verdict. The table is keyed by
// address, which a new mesh may reuse after an old one dies, so the weak pointer must also match.
bool IRenderer::MeshUsable(const std::shared_ptr<const Mesh>& mesh)
{
    MeshCheck& check = _checked[mesh.get()];
    if (check.mesh.lock() == mesh && check.version == mesh->Version())
        return check.usable;
    check.mesh = mesh;
    check.version = mesh->Version();
    check.usable = true;
    const std::size_t vertexCount = mesh->vertices.size();
    for (int sub = 0; sub < mesh->SubMeshCount() && check.usable; ++sub) {
        for (std::uint32_t index : mesh->GetTriangles(sub)) {
            if (index >= vertexCount) {
                Log::Error("Render",
                    fmt::format(
                        "mesh '{}' has index {} past its {} vertices; not drawn", mesh->name, index, vertexCount));
                check.usable = false;
                break;
            }
        }
    }
    // Forget meshes that died, now and then, so the table does not grow forever.
    if (_checked.size() > 4096)
        std::erase_if(_checked, [](const auto& entry) { return entry.second.mesh.expired(); });
    // `check` is still valid after the purge: the caller's pointer keeps this mesh alive, and
    // erasing other entries does not move it.
    return check.usable;
}

void IRenderer::Draw(const DrawCall& call)
{
    if (!call.mesh || !call.material || call.subMesh < 0 || call.subMesh >= call.mesh->SubMeshCount())
        return;
    const auto& indices = call.mesh->GetTriangles(call.subMesh);
    if (call.firstIndex >= indices.size())
        return;
    std::uint32_t count
        = call.indexCount == 0 ? static_cast<std::uint32_t>(indices.size()) - call.firstIndex : call.indexCount;
    // The start was checked above, so the subtraction cannot wrap. With 10 indices and a start of
    // 3, a count of 0 or 100 becomes 7, then 6 below: two triangles.
    count = std::min<std::uint32_t>(count, static_cast<std::uint32_t>(indices.size()) - call.firstIndex);
    count -= count % 3;
    if (count == 0 || !MeshUsable(call.mesh))
        return;
    const int issued = OnDraw(call, call.firstIndex, count);
    if (issued > 0) {
        _current.drawCalls += issued;
        _current.triangles += count / 3;
    }
}

void IRenderer::EndFrame()
{
    OnEndFrame();
    // Copied after the hook, so during OnEndFrame LastFrame still reports the previous frame.
    _last = _current;
    ++_frames;
}

} // namespace Engine
