#include "track/TrackMaterials.h"

#include <map>
#include <mutex>
#include <string>

#include "engine/render/Shader.h"

namespace CodeBase::Logic::Track {

Engine::MaterialPtr TrackMaterials::Shared(std::string_view name, std::string_view shader)
{
    static std::mutex guard;
    static std::map<std::pair<std::string, std::string>, Engine::MaterialPtr> materials;
    const std::lock_guard lock(guard);
    auto& slot = materials[{std::string(name), std::string(shader)}];
    if (!slot)
        slot = std::make_shared<Engine::Material>(Engine::Shader::Find(shader), std::string(name));
    return slot;
}

} // namespace CodeBase::Logic::Track
