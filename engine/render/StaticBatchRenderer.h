#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace Engine {

// Draws the static batches made under its object (see StaticBatching): one
// merged mesh per material name, in the batch root's local space. The
// batched objects stay alive and keep their own components; each member's
// part is drawn only while the member renderer is enabled on an active
// object and the member's triangles are in the camera's view (a batch can
// span a whole city), and consecutive members with the same overrides and
// sorting order share one draw. Batched objects must not move afterwards: the batch keeps
// the pose they had when it was made.
class StaticBatchRenderer final : public Renderer {
public:
    struct Member {
        Handle<Renderer> renderer;
        int slot = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Bounds localBounds; // of its triangles, in the batch root's space
    };
    struct Batch {
        std::string materialName;
        MaterialPtr material;
        MeshPtr mesh;
        Bounds localBounds;
        std::vector<Member> members;
    };

    const std::vector<Batch>& Batches() const { return _batches; }

    void CollectDraws(const RenderContext& context, DrawList& out) override;

private:
    friend class StaticBatching;
    std::vector<Batch> _batches;
};

} // namespace Engine
