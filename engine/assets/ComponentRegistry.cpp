/*
 * Keeps component entries under unique, non-empty names, and finds them by name through the map or
 * by C++ type through a scan.
 */
#include "engine/assets/ComponentRegistry.h"

namespace Engine {

void ComponentRegistry::Add(Entry entry)
{
    if (entry.name.empty())
        throw std::invalid_argument("ComponentRegistry: empty type name");
    if (_entries.contains(entry.name))
        throw std::logic_error("ComponentRegistry: '" + entry.name + "' is registered already");
    // The key is a copy, so the stored entry still has its own name after being moved in.
    std::string name = entry.name;
    _entries.emplace(std::move(name), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const
{
    auto it = _entries.find(typeName);
    return it == _entries.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::FindByType(const std::type_info& type) const
{
    const std::type_index key(type);
    for (const auto& [name, entry] : _entries) {
        if (entry.type == key)
            return &entry;
    }
    return nullptr;
}

} // namespace Engine
