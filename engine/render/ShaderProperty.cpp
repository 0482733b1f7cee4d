/*
 * Gives property names small integer ids that index a process-wide table. Both methods share one
 * registry and hold its mutex throughout, so the list and the map always agree. Ids count up from
 * 0 and nothing is ever removed.
 */
#include "engine/render/ShaderProperty.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace Engine {

namespace {

// Interned names; a deque keeps the strings' addresses stable for the map's views.
struct Registry {
    std::mutex mutex;
    std::deque<std::string> names;
    std::unordered_map<std::string_view, int> ids;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

int ShaderProperty::ToId(std::string_view name)
{
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (auto it = registry.ids.find(name); it != registry.ids.end())
        return it->second;
    const int id = static_cast<int>(registry.names.size());
    registry.names.emplace_back(name);
    // The key views the stored string, because the caller's text may not outlive the call.
    registry.ids.emplace(registry.names.back(), id);
    return id;
}

std::string ShaderProperty::NameOf(int id)
{
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= registry.names.size())
        return {};
    return registry.names[static_cast<std::size_t>(id)];
}

} // namespace Engine
