#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "engine/scene/Transform.h"

namespace Engine {

// A scene object: a name, a tag, a layer, an active flag, a Transform in the
// world's hierarchy and an ordered list of components. Objects belong to one
// World, which owns them: create them with World::CreateObject or
// World::Instantiate, end them with World::Destroy, and keep Handle<Object>
// (not raw pointers) in anything that may outlive them.
class Object final {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // --- identity -------------------------------------------------------------
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The tag is a free text ("car", "road", ...); new objects are "Untagged".
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // Physics layer 0..31; throws std::out_of_range outside that range.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    World& GetWorld() const { return *_world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // --- activity ---------------------------------------------------------
    // SetActive(false) deactivates the object and its subtree: their enabled
    // components get OnDisable and per-frame callbacks stop; routines owned by
    // them end. SetActive(true) brings the subtree back (Awake first for
    // components that never woke).
    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // World::Destroy was called for this object or an ancestor.
    bool IsDestroyed() const { return _destroyRequested; }

    // A weak handle to this object.
    Handle<Object> GetHandle() const { return Handle<Object>(_token); }

    // --- components ---------------------------------------------------------
    // Constructs T(args...) and attaches it. Outside a template instantiation
    // Awake and OnEnable run before this returns (if the object is active in
    // the hierarchy). A component added to a destroyed object never wakes and
    // goes with the object.
    template <typename T, typename... Args> T& AddComponent(Args&&... args);

    // The first component of type T (or derived from it), or nullptr. Like the
    // memory, a component whose destruction is pending stays findable until the
    // end of the frame, so OnDisable and OnDestroy can still reach their
    // siblings; test IsDestroyed() where it matters. (World-wide searches skip
    // destroyed objects.)
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // Self first, then the subtree depth-first in child order. Objects that are
    // not active in the hierarchy are skipped unless includeInactive.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each ancestor up to the root.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Every attached component in order. Iterate by index: callbacks may add
    // components while you walk.
    std::size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(std::size_t index) const { return _components[index].get(); }

    // For the world; use World::CreateObject.
    Object(World& world, std::string name);

private:
    friend class World;
    friend class Transform;
    friend const std::shared_ptr<detail::LifeToken>& detail::TokenOf(const Object&);

    Component& Attach(std::unique_ptr<Component> component);
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _keepAcrossLoads = false;
    bool _freeQueued = false; // in the world's list of objects to free
    bool _released = false; // freed at the end of this frame's destruction round
    std::shared_ptr<detail::LifeToken> _token;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

// Activates or deactivates what a handle holds (a component's object) while
// it is alive; a handle to something gone, or never set, is left alone.
template <typename T> void SetActive(const Handle<T>& held, bool active);

// --- template definitions ------------------------------------------------------

namespace detail {
// The component as a T, or null. A final T has no subclasses, so comparing the
// dynamic type answers exactly what dynamic_cast would, without its walk of
// the class graph: the canvas and layout code ask for final types thousands of
// times a frame.
template <typename T> T* ComponentAs(Component* component)
{
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
        return component != nullptr && typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}
} // namespace detail

template <typename T, typename... Args> T& Object::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <typename T> T* Object::GetComponent() const
{
    for (const auto& component : _components) {
        if (T* match = detail::ComponentAs<T>(component.get()))
            return match;
    }
    return nullptr;
}

template <typename T> std::vector<T*> Object::GetComponents() const
{
    std::vector<T*> result;
    for (const auto& component : _components) {
        if (T* match = detail::ComponentAs<T>(component.get()))
            result.push_back(match);
    }
    return result;
}

template <typename T> void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !_activeInHierarchy)
        return;
    for (const auto& component : _components) {
        if (T* match = detail::ComponentAs<T>(component.get())) {
            out.push_back(match);
            if (firstOnly)
                return;
        }
    }
    for (std::size_t i = 0; i < _transform.ChildCount(); ++i) {
        _transform.GetChild(i)->GetObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <typename T> T* Object::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T> std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <typename T> T* Object::GetComponentInParent(bool includeInactive) const
{
    for (const Transform* node = &_transform; node; node = node->Parent()) {
        const Object& object = node->GetObject();
        if (!includeInactive && !object._activeInHierarchy)
            continue;
        if (T* match = object.GetComponent<T>())
            return match;
    }
    return nullptr;
}

template <typename T> std::vector<T*> Object::GetComponentsInParent(bool includeInactive) const
{
    std::vector<T*> result;
    for (const Transform* node = &_transform; node; node = node->Parent()) {
        const Object& object = node->GetObject();
        if (!includeInactive && !object._activeInHierarchy)
            continue;
        for (T* match : object.GetComponents<T>())
            result.push_back(match);
    }
    return result;
}

template <typename T> T* Component::GetComponent() const
{
    return _object->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _object->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const
{
    return _object->GetComponentInParent<T>(includeInactive);
}

template <typename T> void SetActive(const Handle<T>& held, bool active)
{
    if constexpr (std::is_same_v<T, Object>) {
        if (Object* object = held.Get())
            object->SetActive(active);
    } else if (T* component = held.Get()) {
        component->GetObject()->SetActive(active);
    }
}

} // namespace Engine
