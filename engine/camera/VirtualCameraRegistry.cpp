/*
 * Tracks the virtual cameras and brains of one world as non-owning pointers, which is why a
 * destroyed component must be dropped here as well. Once per late update the brains run in the
 * order they were added, and Live() works out afresh which camera should win.
 */
#include "engine/camera/VirtualCameraRegistry.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

VirtualCameraRegistry& VirtualCameraRegistry::Of(World& world)
{
    if (auto* registry = world.GetSubsystem<VirtualCameraRegistry>())
        return *registry;
    return world.AddSubsystem(std::make_unique<VirtualCameraRegistry>());
}

void VirtualCameraRegistry::Add(VirtualCamera& camera)
{
    // Adding a camera that is already listed changes nothing, so its place in the list stays the
    // same.
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end())
        _cameras.push_back(&camera);
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera)
{
    std::erase(_cameras, &camera);
}

void VirtualCameraRegistry::Add(CameraBrain& brain)
{
    if (std::find(_brains.begin(), _brains.end(), &brain) == _brains.end())
        _brains.push_back(&brain);
}

void VirtualCameraRegistry::Remove(CameraBrain& brain)
{
    std::erase(_brains, &brain);
}

void VirtualCameraRegistry::OnLateUpdate()
{
    const std::vector<CameraBrain*> brains = _brains; // a brain's update may disable another
    // The enabled check happens at each brain's turn, so one disabled by an earlier brain in this
    // loop is skipped.
    for (CameraBrain* brain : brains)
        if (brain->IsActiveAndEnabled())
            brain->FrameUpdate();
}

void VirtualCameraRegistry::OnComponentDestroyed(Component& component)
{
    if (auto* camera = dynamic_cast<VirtualCamera*>(&component))
        Remove(*camera);
    else if (auto* brain = dynamic_cast<CameraBrain*>(&component))
        Remove(*brain);
}

VirtualCamera* VirtualCameraRegistry::Live() const
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _cameras) {
        if (!camera->IsActiveAndEnabled())
            continue;
        // With priority/stamp pairs 10/1, 10/3 and 5/4 the second camera wins: the stamp counts
        // only between equal priorities.
        if (best == nullptr || camera->Priority() > best->Priority()
            || (camera->Priority() == best->Priority() && camera->ActivationStamp() > best->ActivationStamp()))
            best = camera;
    }
    return best;
}

} // namespace Engine
