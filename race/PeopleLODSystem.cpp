/*
 * Switches spectators close to the camera to their ragdoll skin. The first physics step collects
 * the groups, and each step checks them only while this object itself is in reach of the camera.
 */
#include "race/PeopleLODSystem.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace CodeBase::Race {

namespace {

bool InReach(const Engine::Vector3& a, const Engine::Vector3& b)
{
    // The limit is compared with a squared distance: a limit of 100 would mean 10 units.
    return (a - b).SqrMagnitude() <= PeopleLODSystem::ActivateDistanceThreshold;
}

} // namespace

void PeopleLODSystem::Collect()
{
    _isInitialized = true;
    for (SpectatorLODGroup* group : GetObject()->GetComponentsInChildren<SpectatorLODGroup>(true))
        _lodGroups.push_back(Engine::MakeHandle(group));
}

void PeopleLODSystem::FixedUpdate()
{
    if (!_isInitialized)
        Collect();
    const Engine::Object* camera = _cameraTransform.Get();
    if (!camera)
        return;
    const Engine::Vector3 eye = camera->GetTransform().Position();
    if (!InReach(GetTransform().Position(), eye))
        return;
    for (const auto& handle : _lodGroups) {
        // A destroyed spectator leaves an empty handle, which is passed over.
        SpectatorLODGroup* group = handle.Get();
        if (group && !group->IsRagdollSkinActive() && InReach(group->GetTransform().Position(), eye))
            group->ShowRagdollSkin();
    }
}

} // namespace CodeBase::Race
