#pragma once

#include "engine/render/RenderFwd.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Logic::Track {

// The camera the scenery paints its sky on: the first enabled camera tagged
// "MainCamera", else the first enabled one; null in a world without cameras.
struct SceneryCamera {
    static Engine::Camera* Main(const Engine::World& world);
};

} // namespace CodeBase::Logic::Track
