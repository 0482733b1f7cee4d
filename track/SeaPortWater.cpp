/*
 * Sets the camera's depth mode and the water's material from one flag, so the two agree.
 */
#include "track/SeaPortWater.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "track/SceneryCamera.h"

namespace CodeBase::Logic::Track {

void SeaPortWater::Start()
{
    // Strictly more: a device with exactly 2048 MB gets the simple water.
    const bool deep = _systemMemoryMb > DepthWaterMemoryMb;
    if (Engine::Camera* camera = SceneryCamera::Main(GetWorld()))
        camera->SetDepthTextureMode(deep ? Engine::DepthTextureMode::Depth : Engine::DepthTextureMode::None);
    if (auto* renderer = GetObject()->GetComponent<Engine::MeshRenderer>()) {
        const Engine::MaterialPtr& chosen = deep ? _depthWater : _simpleWater;
        // Without a chosen material the renderer keeps the one it has.
        if (chosen)
            renderer->SetSharedMaterial(chosen);
    }
}

} // namespace CodeBase::Logic::Track
