#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "race/SpectatorLODGroup.h"

namespace CodeBase::Race {

// Switches the spectators of one crowd to their animated bodies as the
// camera comes near: every physics step, when the system's own node is
// within reach of the camera, each spectator within reach that still shows
// its static body switches (for good). Reach is compared squared: 11000, so
// about 104.9 m.
class PeopleLODSystem final : public Engine::Component {
public:
    static constexpr float ActivateDistanceThreshold = 11000.0f; // square metres

    // The camera whose distance counts; the spectators are collected under
    // this object the first time the system runs.
    void SetCamera(Engine::Transform* camera) { _cameraTransform = Engine::MakeHandle(camera ? &camera->GetObject() : nullptr); }

    void FixedUpdate() override;

private:
    void Collect();

    std::vector<Engine::Handle<SpectatorLODGroup>> _lodGroups;
    Engine::Handle<Engine::Object> _cameraTransform; // the camera's object
    bool _isInitialized = false;
};

} // namespace CodeBase::Race
