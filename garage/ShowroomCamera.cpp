/*
 * Finds or adds the object's camera on Awake and copies the authored settings to it once.
 */
#include "garage/ShowroomCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace CodeBase::Garage {

void ShowroomCamera::Awake()
{
    auto* camera = GetComponent<Engine::Camera>();
    if (!camera)
        camera = &GetObject()->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(FieldOfView);
    camera->SetDepth(Depth);
    camera->SetBackgroundColor(BackgroundColor);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetClipPlanes(0.3f, 120.0f);
    // The mask has one bit per layer: layer 8 gives 1 << 8, or 256.
    camera->SetCullingMask(1u << static_cast<unsigned>(CullingLayer));
}

} // namespace CodeBase::Garage
