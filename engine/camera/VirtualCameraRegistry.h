#pragma once

#include "engine/camera/CameraFwd.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/SceneFwd.h"

#include <cstdint>
#include <vector>

namespace Engine {

// The enabled virtual cameras and camera brains of one world; created by the
// first one enabled. After every component's LateUpdate it runs the brains.
class VirtualCameraRegistry final : public IWorldSubsystem {
public:
    static VirtualCameraRegistry& Of(World& world);

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    const std::vector<VirtualCamera*>& Cameras() const { return _cameras; }
    // The camera that should be live: highest priority, then enabled last; null when none.
    VirtualCamera* Live() const;
    std::uint64_t NextStamp() { return ++_stamp; }

    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    void OnLateUpdate() override;
    void OnComponentDestroyed(Component& component) override;

private:
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraBrain*> _brains;
    std::uint64_t _stamp = 0;
};

} // namespace Engine
