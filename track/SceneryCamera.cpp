/*
 * Picks one camera from the world's list, with the tag taking precedence over list order.
 */
#include "track/SceneryCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Logic::Track {

Engine::Camera* SceneryCamera::Main(const Engine::World& world)
{
    const std::vector<Engine::Camera*> cameras = world.FindObjectsOfType<Engine::Camera>();
    for (Engine::Camera* camera : cameras) {
        if (camera->GetObject()->CompareTag("MainCamera"))
            return camera;
    }
    // The empty check is needed because front() on an empty vector is undefined.
    return cameras.empty() ? nullptr : cameras.front();
}

} // namespace CodeBase::Logic::Track
