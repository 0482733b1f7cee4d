#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "engine/time/TimeFwd.h"

namespace Engine {
// Defined by the physics facility (engine/physics).
class Collision;
class Collider;

// A piece of behaviour attached to an Object. Derive from it and override the
// callbacks you need; create it with Object::AddComponent<T>(args...) (or from
// a template), never with new. The constructor runs before the component is
// attached, so it cannot reach its object: do that in Awake.
//
// Lifecycle, in the order the callbacks arrive:
//   Awake        once, when the component exists on an object that is active in
//                the hierarchy (at once, or when the object is first activated).
//                Inside a template instantiation every authored field and
//                reference is set before any Awake of that instantiation.
//   OnEnable     each time the component becomes enabled on an active object
//                (right after Awake the first time).
//   Start        once, before the first FixedUpdate or Update it receives, at
//                the next start point of the frame loop (see World::Frame): by
//                then every object created before that point, in this frame
//                too, has been awoken. A component that is disabled there
//                starts when it is next enabled and a start point comes.
//   FixedUpdate  every fixed step while enabled on an active object.
//   Update       every frame while enabled on an active object.
//   LateUpdate   every frame, after all Updates and routines.
//   OnDisable    when it stops being enabled-and-active, and before OnDestroy.
//   OnDestroy    once, at the end of the frame in which it (or its object) was
//                destroyed; only if Awake ran.
// Per-frame cost: the base versions of FixedUpdate, Update and LateUpdate tell
// the world that the component does not need that callback, and the world
// stops calling it. An override must therefore not call Component::Update()
// (or the other two); calling an intermediate base class's override is fine.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- where the component lives -------------------------------------------
    Object* GetObject() const { return _object; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    Time& GetTime() const;

    // --- enabled flag ---------------------------------------------------------
    // Enabling calls OnEnable (if the object is active in the hierarchy),
    // disabling calls OnDisable. A disabled component gets no FixedUpdate,
    // Update or LateUpdate; physics callbacks still reach it.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    // Destruction has been requested (World::Destroy of it or its object).
    bool IsDestroyed() const { return _destroyRequested; }

    // A weak handle to this component; MakeHandle(this) gives the derived type.
    Handle<Component> GetHandle() const { return Handle<Component>(_token); }

    // --- shortcuts to the object's queries --------------------------------
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // --- lifecycle callbacks (see above) ------------------------------------
    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    // The app goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }

    // --- physics callbacks, raised by the physics facility -----------------
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

    // How many times this component has stopped being active in the hierarchy
    // (its object deactivated, or destruction requested). Routine runners
    // owned by a component end their routines when this changes.
    std::uint32_t DeactivationCount() const { return _deactivations; }

private:
    friend class World;
    friend class Object;
    friend const std::shared_ptr<detail::LifeToken>& detail::TokenOf(const Component&);

    enum CallbackKind : int { FixedKind = 0, UpdateKind = 1, LateKind = 2, KindCount = 3 };

    Object* _object = nullptr;
    std::shared_ptr<detail::LifeToken> _token;
    int _slots[KindCount] = {-1, -1, -1}; // place in the world's per-kind lists
    std::uint32_t _deactivations = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false; // OnEnable delivered, OnDisable not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _destroyCalled = false;
    bool _activationDeferred = false; // created inside a template instantiation
    bool _skipsKind[KindCount] = {false, false, false}; // the base callback ran: not overridden
};

} // namespace Engine

// Object (and the forwarding queries above) need the full Object type.
#include "engine/scene/Object.h"
