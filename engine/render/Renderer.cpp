/*
 * Holds a renderer's material slots and property overrides, and enters it in the world's
 * RenderSystem while it is enabled. Slot overrides grow in lists of their own, apart from the
 * materials, so each lookup checks the slot against the list it reads.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatchRenderer.h"
#include "engine/scene/World.h"

namespace Engine {

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials)
{
    _materials = std::move(materials);
    // The new slots count as shared, so the next GetMaterial copies again even if the list held an
    // earlier copy.
    _instanced.assign(_materials.size(), false);
}

void Renderer::SetSharedMaterial(MaterialPtr material)
{
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _instanced.push_back(false);
    } else {
        _materials.front() = std::move(material);
        _instanced.front() = false;
    }
}

MaterialPtr Renderer::GetMaterial(int slot)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= _materials.size() || !_materials[slot])
        return nullptr;
    _instanced.resize(_materials.size(), false);
    if (!_instanced[slot]) {
        // The copy takes over the slot, so other renderers holding the shared material keep the
        // original unchanged.
        _materials[slot] = std::make_shared<Material>(*_materials[slot]);
        _instanced[slot] = true;
    }
    return _materials[slot];
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    _wideBlock = block;
    _hasWideBlock = !block.IsEmpty();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int slot)
{
    if (slot < 0)
        return SetPropertyBlock(block);
    const auto index = static_cast<std::size_t>(slot);
    // Setting slot 2 first makes three entries; 0 and 1 stay unflagged and still use the
    // renderer-wide block.
    if (index >= _slotBlocks.size()) {
        _slotBlocks.resize(index + 1);
        _hasSlotBlock.resize(index + 1, false);
    }
    _slotBlocks[index] = block;
    _hasSlotBlock[index] = !block.IsEmpty();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const
{
    block = _hasWideBlock ? _wideBlock : MaterialPropertyBlock{};
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int slot) const
{
    // Reports the slot's own block only, without the fall back to the renderer-wide one that
    // EffectiveBlock has.
    const auto index = static_cast<std::size_t>(slot);
    if (slot >= 0 && index < _slotBlocks.size() && _hasSlotBlock[index])
        block = _slotBlocks[index];
    else
        block = MaterialPropertyBlock{};
}

bool Renderer::HasPropertyBlock() const
{
    if (_hasWideBlock)
        return true;
    for (bool has : _hasSlotBlock)
        if (has)
            return true;
    return false;
}

// The pointer leads into this renderer's own storage: setting a block for a higher slot may move
// the list, so do not keep it.
const MaterialPropertyBlock* Renderer::EffectiveBlock(int slot) const
{
    const auto index = static_cast<std::size_t>(slot);
    if (slot >= 0 && index < _slotBlocks.size() && _hasSlotBlock[index])
        return &_slotBlocks[index];
    return _hasWideBlock ? &_wideBlock : nullptr;
}

bool Renderer::WorldBounds(Bounds&) const
{
    return false;
}

bool Renderer::IsSlotBatched(int slot) const
{
    // Without a live batch, flags still set in _batchedSlots count for nothing.
    if (!_batch)
        return false;
    return slot >= 0 && static_cast<std::size_t>(slot) < _batchedSlots.size() && _batchedSlots[slot];
}

bool Renderer::IsStaticBatched() const
{
    if (!_batch)
        return false;
    for (bool batched : _batchedSlots)
        if (batched)
            return true;
    return false;
}

void Renderer::OnEnable()
{
    if (auto* system = GetWorld().GetSubsystem<RenderSystem>())
        system->Register(*this);
    OnRendererEnable();
}

void Renderer::OnDisable()
{
    // Mirrors OnEnable: the derived hook runs while the renderer is still registered.
    OnRendererDisable();
    if (auto* system = GetWorld().GetSubsystem<RenderSystem>())
        system->Unregister(*this);
}

} // namespace Engine
