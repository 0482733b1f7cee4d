/*
 * Turns each batch into as few draw items as its visible members allow. Every member is a range of
 * the batch's shared index buffer, and neighbouring ranges that would be drawn alike are joined
 * into one run. Materials, overrides and sorting order are read from the member renderers on each
 * call, so changes to them show without rebuilding the batch.
 */
#include "engine/render/StaticBatchRenderer.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {

void StaticBatchRenderer::CollectDraws(const RenderContext& context, DrawList& out)
{
    const Matrix4x4 model = GetObject()->GetTransform().LocalToWorldMatrix();
    for (const Batch& batch : _batches) {
        const Bounds world = TransformBounds(batch.localBounds, model);
        if (!context.Visible(world))
            continue;
        const float distance = (world.center - context.cameraPosition).Magnitude();
        // Starts empty for each batch, since a run can't cross from one mesh to another.
        DrawItem* run = nullptr;
        for (const Member& member : batch.members) {
            Renderer* renderer = member.renderer.Get();
            if (renderer == nullptr || !renderer->IsActiveAndEnabled())
                continue;
            if (!context.Visible(TransformBounds(member.localBounds, model)))
                continue;
            const auto& materials = renderer->SharedMaterials();
            if (static_cast<std::size_t>(member.slot) >= materials.size() || !materials[member.slot])
                continue;
            const MaterialPtr& material = materials[static_cast<std::size_t>(member.slot)];
            const MaterialPropertyBlock* overrides = renderer->EffectiveBlock(member.slot);
            // Indices 0 to 35 followed by a member starting at 36 join; a skipped member between
            // them leaves a gap, which forces a new draw.
            if (run != nullptr && run->call.material == material && run->sortingOrder == renderer->SortingOrder()
                && SameOverrides(run->call.overrides, overrides)
                && run->call.firstIndex + run->call.indexCount == member.firstIndex) {
                run->call.indexCount += member.indexCount;
                continue;
            }
            DrawItem item;
            item.call.mesh = batch.mesh;
            item.call.subMesh = 0;
            item.call.firstIndex = member.firstIndex;
            item.call.indexCount = member.indexCount;
            item.call.material = material;
            item.call.overrides = overrides;
            item.call.model = model;
            item.queue = material->RenderQueue();
            item.sortingOrder = renderer->SortingOrder();
            item.distance = distance;
            out.push_back(std::move(item));
            // Stays valid until the next push_back, which is followed at once by a new assignment.
            run = &out.back();
        }
    }
}

} // namespace Engine
