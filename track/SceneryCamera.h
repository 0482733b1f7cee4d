#pragma once

namespace Engine {
class Camera;
class World;
} // namespace Engine

namespace CodeBase::Logic::Track {

// The camera the scenery paints its sky on: the first enabled camera tagged
// "MainCamera", else the first enabled one; null in a world without cameras.
struct SceneryCamera {
    static Engine::Camera* Main(const Engine::World& world);
};

} // namespace CodeBase::Logic::Track
