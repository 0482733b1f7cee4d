/*
 * Writes one colour into the renderer's property block at start; an object without a renderer is
 * left alone.
 */
#include "track/SetMPBColor.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace CodeBase::Logic::Track {

void SetMPBColor::Start()
{
    auto* renderer = GetObject()->GetComponent<Engine::MeshRenderer>();
    if (!renderer)
        return;
    Engine::MaterialPropertyBlock block;
    // Read first, so that other overrides already in the block survive the write.
    renderer->GetPropertyBlock(block);
    block.SetColor("_Color", _objectColor);
    renderer->SetPropertyBlock(block);
}

} // namespace CodeBase::Logic::Track
