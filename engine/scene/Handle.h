#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/SceneFwd.h"

namespace Engine {

namespace detail {
// Shared by an object or component and every handle to it. The target is
// cleared the moment destruction is requested, so handles read null from then
// on even though the memory lives until the end of the frame.
struct LifeToken {
    void* target = nullptr; // the Object*, or the Component* base sub-object
};
} // namespace detail

// A weak reference to an Object or a Component (or a type derived from
// Component). Get() returns the target, or nullptr once it has been destroyed
// (from the moment World::Destroy was called for it, not only after the end of
// the frame). Handles are cheap to copy and safe to keep after their target's
// world is gone.
//
//     Handle<Rigidbody> body = MakeHandle(&rigidbody);
//     if (auto* rb = body.Get()) rb->AddForce(...);
template <typename T> class Handle {
    static_assert(std::is_same_v<std::remove_const_t<T>, Object> || std::is_base_of_v<Component, T>,
        "Handle<T> refers to an Object or a Component type");

public:
    Handle() = default;
    Handle(std::nullptr_t) { }

    // Every Handle<Derived> converts to Handle<Base>.
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
        : _token(other._token)
    {
    }

    T* Get() const
    {
        if (!_token || !_token->target)
            return nullptr;
        if constexpr (std::is_same_v<std::remove_const_t<T>, Object>)
            return static_cast<T*>(_token->target);
        else
            return static_cast<T*>(static_cast<Component*>(_token->target));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True while the target lives; same as bool(handle).
    bool Alive() const { return Get() != nullptr; }
    // Drops the reference.
    void Reset() { _token.reset(); }

    // Two handles are equal when they were made for the same target (also
    // after it is destroyed). A handle equals nullptr when it reads null.
    template <typename U> bool operator==(const Handle<U>& other) const { return _token == other._token; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <typename U> auto operator<=>(const Handle<U>& other) const { return _token <=> other._token; }

    std::size_t Hash() const { return std::hash<const void*>()(_token.get()); }

    // For the engine: wraps the token of a live object or component.
    explicit Handle(std::shared_ptr<detail::LifeToken> token)
        : _token(std::move(token))
    {
    }

private:
    template <typename U> friend class Handle;
    std::shared_ptr<detail::LifeToken> _token;
};

} // namespace Engine

template <typename T> struct std::hash<Engine::Handle<T>> {
    std::size_t operator()(const Engine::Handle<T>& handle) const { return handle.Hash(); }
};

namespace Engine::detail {
const std::shared_ptr<LifeToken>& TokenOf(const Object& object);
const std::shared_ptr<LifeToken>& TokenOf(const Component& component);
} // namespace Engine::detail

namespace Engine {

// A handle to the object or component (nullptr gives an empty handle). The
// handle's type is the pointer's: MakeHandle(this) inside a component class
// gives a Handle of that class.
template <typename T> Handle<T> MakeHandle(T* target)
{
    if (!target)
        return Handle<T>();
    if constexpr (std::is_same_v<std::remove_const_t<T>, Object>)
        return Handle<T>(detail::TokenOf(*target));
    else
        return Handle<T>(detail::TokenOf(static_cast<const Component&>(*target)));
}

} // namespace Engine
