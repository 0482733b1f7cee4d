/*
 * Both Shared overloads end in Find, which looks the material up in one program-wide map and
 * creates it on first request. The map holds owning pointers, so a material stays alive even when
 * no piece uses it.
 */
#include "track/TrackMaterials.h"

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "engine/render/Shader.h"

namespace CodeBase::Logic::Track {

namespace {

using Key = std::tuple<std::string, std::string, std::optional<std::array<float, 4>>>;

Engine::MaterialPtr Find(std::string_view name, std::string_view shader, const std::optional<Engine::Color>& color)
{
    static std::mutex guard;
    static std::map<Key, Engine::MaterialPtr> materials;
    // No colour and an explicit colour are different keys, even if the shader's own colour happens
    // to be equal.
    std::optional<std::array<float, 4>> rgba;
    if (color)
        rgba = std::array<float, 4>{color->r, color->g, color->b, color->a};
    // Held across lookup and creation, so two threads asking for the same key cannot each make a
    // material.
    const std::lock_guard lock(guard);
    auto& slot = materials[Key{std::string(name), std::string(shader), rgba}];
    if (!slot) {
        slot = std::make_shared<Engine::Material>(Engine::Shader::Find(shader), std::string(name));
        if (color)
            slot->SetMainColor(*color);
    }
    return slot;
}

} // namespace

Engine::MaterialPtr TrackMaterials::Shared(std::string_view name, std::string_view shader)
{
    return Find(name, shader, std::nullopt);
}

Engine::MaterialPtr TrackMaterials::Shared(std::string_view name, std::string_view shader, const Engine::Color& color)
{
    return Find(name, shader, color);
}

} // namespace CodeBase::Logic::Track
