#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderFwd.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {

// Base of everything that draws: mesh renderers, particle systems, trails and
// (from the UI toolkit) world-space text. A renderer holds one material per
// slot (slot i draws sub-mesh i), an optional property override per slot, and
// a sorting order.
//
// Custom renderers override CollectDraws (and WorldBounds when they can be
// culled); that is the hook world-space text plugs into. A renderer draws while
// it is enabled on an active object; derived classes use OnRendererEnable /
// OnRendererDisable instead of OnEnable / OnDisable.
class Renderer : public Component {
public:
    // --- materials ---------------------------------------------------------
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    // Slot 0 (null when there is none).
    MaterialPtr SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
    // Replaces slot 0 (creating it when there are no slots).
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own copy of the slot's material, made (and assigned to
    // the slot) on the first call; later calls return the same copy. Changing
    // it changes only this renderer. Null when the slot is empty.
    MaterialPtr GetMaterial(int slot = 0);

    // --- per-renderer property overrides ------------------------------------
    // Values that win over the materials' for this renderer only. A slot's own
    // block replaces the renderer-wide one for that slot. Setting an empty
    // block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int slot);
    // Copies the current override into `block` (empty when there is none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    void GetPropertyBlock(MaterialPropertyBlock& block, int slot) const;
    bool HasPropertyBlock() const;
    // The override in force for a slot, or null.
    const MaterialPropertyBlock* EffectiveBlock(int slot) const;

    // --- order -------------------------------------------------------------
    // Within a render queue, lower orders draw first.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // --- small-detail culling ------------------------------------------------
    // Below this share of the view's height (its box's projected size) the
    // renderer is left out: a figure half a kilometre away covers a pixel or
    // two, yet costs every vertex of its mesh. 0 (the default): always drawn.
    // Only renderers that report their bounds are measured, and a slot that
    // was statically batched is drawn with its batch whatever its size.
    float MinScreenHeight() const { return _minScreenHeight; }
    void SetMinScreenHeight(float share) { _minScreenHeight = share > 0.0f ? share : 0.0f; }

    // --- drawing (for the render system and custom renderers) ---------------
    // The renderer's box in world space; false when it cannot tell (never culled).
    virtual bool WorldBounds(Bounds& bounds) const;
    // Appends this renderer's draws for one camera.
    virtual void CollectDraws(const RenderContext& context, DrawList& out) = 0;

    // Static batching: slots drawn as part of a batch instead of on their own.
    bool IsSlotBatched(int slot) const;
    bool IsStaticBatched() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    virtual void OnRendererEnable() { }
    virtual void OnRendererDisable() { }

private:
    friend class StaticBatchRenderer;
    friend class StaticBatching;

    std::vector<MaterialPtr> _materials;
    float _minScreenHeight = 0.0f;
    std::vector<bool> _instanced; // slot holds this renderer's own copy
    MaterialPropertyBlock _wideBlock;
    std::vector<MaterialPropertyBlock> _slotBlocks;
    std::vector<bool> _hasSlotBlock;
    bool _hasWideBlock = false;
    int _sortingOrder = 0;
    Handle<Component> _batch; // the StaticBatchRenderer drawing the batched slots
    std::vector<bool> _batchedSlots;
};

} // namespace Engine
