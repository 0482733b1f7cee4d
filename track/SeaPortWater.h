#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// The sea's surface. When it starts it picks its look by the device: with
// more than 2048 MB of memory the camera also renders depth and the water
// uses its depth material; otherwise the simple one and no depth.
class SeaPortWater : public Engine::Component {
public:
    static constexpr int DepthWaterMemoryMb = 2048;

    SeaPortWater(Engine::MaterialPtr depthWater, Engine::MaterialPtr simpleWater, int systemMemoryMb)
        : _depthWater(std::move(depthWater))
        , _simpleWater(std::move(simpleWater))
        , _systemMemoryMb(systemMemoryMb)
    {
    }

    void Start() override;

private:
    Engine::MaterialPtr _depthWater;
    Engine::MaterialPtr _simpleWater;
    int _systemMemoryMb;
};

} // namespace CodeBase::Logic::Track
