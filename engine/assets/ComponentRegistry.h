#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/assets/AssetsFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {

// Maps the component type names used in templates ("CarController") to C++
// types: how to add one to an object and how to read its authored fields.
//
//     registry.Register<CarController>("CarController", [](CarController& car, FieldReader& fields) {
//         fields.Int("RoadLayer", car.RoadLayer);
//         fields.Bool("IsPlayer", car.IsPlayer);
//     });
//
// Fields that a template names but the reader never asks for are logged as
// unknown (they are usually typos).
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::function<Component&(Object&)> create;
        std::function<void(Component&, FieldReader&)> read; // may be empty: no fields
        bool (*matches)(const Component*) = nullptr; // is this component of the type?
        std::type_index type = typeid(void);
    };

    // A default-constructed T, with an optional field reader. Throws
    // std::logic_error when the name is taken.
    template <typename T> void Register(std::string typeName, std::function<void(T&, FieldReader&)> read = {});
    // T made by create (for components that need constructor arguments).
    template <typename T>
    void Register(std::string typeName, std::function<T&(Object&)> create, std::function<void(T&, FieldReader&)> read);

    bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }
    const Entry* Find(std::string_view typeName) const;
    // The entry registered for exactly this C++ type, or nullptr.
    const Entry* FindByType(const std::type_info& type) const;
    std::size_t Count() const { return _entries.size(); }

private:
    void Add(Entry entry);
    std::map<std::string, Entry, std::less<>> _entries;
};

template <typename T> void ComponentRegistry::Register(std::string typeName, std::function<void(T&, FieldReader&)> read)
{
    static_assert(std::is_default_constructible_v<T>, "give Register a create function for this component");
    Register<T>(
        std::move(typeName), [](Object& object) -> T& { return object.AddComponent<T>(); }, std::move(read));
}

template <typename T>
void ComponentRegistry::Register(
    std::string typeName, std::function<T&(Object&)> create, std::function<void(T&, FieldReader&)> read)
{
    static_assert(std::is_base_of_v<Component, T>, "Register<T> needs a Component type");
    Entry entry;
    entry.name = std::move(typeName);
    entry.create = [create = std::move(create)](Object& object) -> Component& { return create(object); };
    if (read) {
        entry.read = [read = std::move(read)](
                         Component& component, FieldReader& fields) { read(static_cast<T&>(component), fields); };
    }
    entry.matches = [](const Component* component) { return dynamic_cast<const T*>(component) != nullptr; };
    entry.type = std::type_index(typeid(T));
    Add(std::move(entry));
}

} // namespace Engine
