#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RenderContext.h"

#include <cstddef>
#include <vector>

namespace Engine {

// Puts the small meshes a camera draws with one material into one mesh a
// frame, placed in the world on the processor: a crowd, the coins along the
// road and every car's wheels then cost a draw a material instead of a draw
// each. Only opaque draws of a mergeable shader (Shader::Mergeable) with the
// same queue, sorting order and overrides are merged, each at most
// MaxVerticesPerMesh vertices and a merge at most 65,535 (16-bit indices); a
// merge takes the place of its first draw, the others move up to it (opaque
// draws are depth tested, so only exact ties could show the change). Broken
// meshes are left to the backend, which reports them.
class DrawMerger {
public:
    static constexpr std::size_t MaxVerticesPerMesh = 512;
    static constexpr std::size_t MaxVerticesPerMerge = 65535;

    // The meshes made in the last frame may be refilled from here on.
    void BeginFrame() { _used = 0; }
    // Rewrites a camera's opaque draws, already in drawing order.
    void Merge(DrawList& opaque);

private:
    struct Group {
        std::vector<std::size_t> members; // into the list given
        std::size_t vertices = 0;
        bool open = true;
    };

    MeshPtr Fill(const DrawList& items, const Group& group);

    std::vector<MeshPtr> _pool; // reused frame after frame, so the GPU keeps their buffers
    std::size_t _used = 0;
    std::vector<Group> _groups;
    DrawList _out;
};

} // namespace Engine
