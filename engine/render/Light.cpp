/*
 * Registers a light with its world's RenderSystem while enabled; in a world without one, both
 * calls do nothing.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace Engine {

void Light::OnEnable()
{
    if (auto* system = GetWorld().GetSubsystem<RenderSystem>())
        system->Register(*this);
}

void Light::OnDisable()
{
    if (auto* system = GetWorld().GetSubsystem<RenderSystem>())
        system->Unregister(*this);
}

} // namespace Engine
