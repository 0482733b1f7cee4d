// The frame loop and the lifecycle bookkeeping of objects and components.
//
// Sections: helpers; construction and teardown; the frame; creation and
// instantiation; activation and enabling; per-frame lists and start points;
// destruction; scenes; application events.
#include "engine/scene/World.h"

#include <algorithm>
#include <cxxabi.h>
#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace Engine {

namespace {

// Runs a world's frames and decides when its components and subsystems are called. Attached
// components go through SyncComponent, which compares the state a component should have with the
// one it has and enters it in or takes it off the lists that RunKind walks; Start waits in a queue
// of its own. Destruction has two phases: MarkDestroyed flags and unlists at once, and FreePending
// later makes the last callbacks, tells the subsystems and frees the memory. Templates are built
// with activation deferred and then committed, so a build that throws can be undone before its
// components are called. Callbacks may change almost everything here, which is why flags are set
// before calls and lists are copied, swapped or walked by index.
constexpr std::string_view LogTag = "Scene";

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into the string before being
    // freed. On failure the raw type name is used instead, and freeing a null pointer does
    // nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

// A component callback that throws is logged and the frame goes on, as one
// broken component must not stop the game.
template <typename F> void Guarded(Component& component, const char* callback, F&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        // The component may have no object, in which case the message shows '?' for the name.
        const Object* object = component.GetObject();
        Log::Error(LogTag,
            TypeName(typeid(component)) + "." + callback + " on '" + (object ? object->Name() : "?")
                + "' threw: " + error.what());
    } catch (...) {
        Log::Error(LogTag, TypeName(typeid(component)) + "." + callback + " threw a non-standard exception");
    }
}

// The same containment for subsystems: a throw ends this one hook call, and ForEachSubsystem goes
// on with the next subsystem.
template <typename F> void GuardedHook(IWorldSubsystem& subsystem, const char* hook, F&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(LogTag, TypeName(typeid(subsystem)) + "." + hook + " threw: " + error.what());
    } catch (...) {
        Log::Error(LogTag, TypeName(typeid(subsystem)) + "." + hook + " threw a non-standard exception");
    }
}

// Depth-first, parent before children, in child order.
void CollectPreOrder(Object& root, std::vector<Object*>& out)
{
    // A parent lands in the list ahead of its descendants, which UpdateActiveState depends on.
    // Callers walk the finished list, so callbacks can reshape the hierarchy without upsetting the
    // walk.
    out.push_back(&root);
    const Transform& transform = root.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        CollectPreOrder(transform.GetChild(i)->GetObject(), out);
}

// Raises a counter for the length of a scope and lowers it again on return or exception. Counters
// rather than flags let scopes nest, as when a template build starts another one.
struct DepthGuard {
    explicit DepthGuard(int& depth)
        : _depth(depth)
    {
        ++_depth;
    }
    ~DepthGuard() { --_depth; }
    int& _depth;
};

} // namespace

// --- construction and teardown ----------------------------------------------------

World::World() = default;

World::~World()
{
    // No further frame will come to run waiting loads or timed destructions, so they are dropped
    // first.
    _pendingLoads.clear();
    _delayed.clear();
    // OnDestroy may create or destroy more objects; a few rounds settle that,
    // and whatever is left after them is freed without callbacks.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        const std::vector<Object*> roots = _roots;
        for (Object* root : roots)
            Destroy(root);
        // Destroy has only marked and queued the roots; OnDisable and OnDestroy run in here.
        // Objects they create at the top of the scene are picked up as roots by the next round.
        FreePending();
    }
    if (!_objects.empty())
        Log::Warning(LogTag, "world torn down with objects still being created in OnDestroy");
    _roots.clear();
    _objects.clear();
    // Last made, first gone; one torn down is no longer found by those after it.
    while (!_subsystems.empty()) {
        // The address is taken before pop_back destroys the subsystem. Afterwards it is only
        // compared, to find the type entry that must go too.
        const IWorldSubsystem* last = _subsystems.back().get();
        _subsystems.pop_back();
        const auto gone = [last](const auto& entry) { return entry.second == last; };
        std::erase_if(_subsystemTypes, gone);
    }
}

// --- the frame -----------------------------------------------------------------------

IWorldSubsystem* World::ExactSubsystem(const std::type_info& type) const
{
    for (const auto& [added, subsystem] : _subsystemTypes)
        if (added == &type)
            return subsystem;
    // Reached when no address matched, so asking for a type that was not added costs both passes.
    // GetSubsystem then tries a dynamic_cast on each subsystem.
    for (const auto& [added, subsystem] : _subsystemTypes)
        if (*added == type)
            return subsystem;
    return nullptr;
}

void World::ForEachSubsystem(const char* hook, const std::function<void(IWorldSubsystem&)>& call)
{
    // Walked by index with the size read anew, because a hook may add a subsystem and make the
    // vector reallocate. The newcomer is then called in this same pass.
    for (std::size_t i = 0; i < _subsystems.size(); ++i) {
        IWorldSubsystem& subsystem = *_subsystems[i];
        GuardedHook(subsystem, hook, [&] { call(subsystem); });
    }
}

void World::Frame(double realDeltaSeconds)
{
    if (_frameDepth > 0)
        throw std::logic_error("World::Frame called from inside a frame");
    // Covers the whole frame, so InFrame() is true in the callbacks below, and the count drops
    // again even if something throws.
    DepthGuard frame(_frameDepth);

    _clock.BeginFrame(realDeltaSeconds);
    // Must follow BeginFrame: a load is due once the frame count has passed the one it was
    // requested in. Objects loaded here get their Start at this frame's first start point.
    RunPendingLoads();
    ForEachSubsystem("OnFrameStart", [](IWorldSubsystem& s) { s.OnFrameStart(); });

    while (_clock.BeginFixedStep()) {
        RunStartPoint();
        RunKind(Component::FixedKind);
        const float step = static_cast<float>(_clock.StepLength());
        ForEachSubsystem("OnPhysicsStep", [step](IWorldSubsystem& s) { s.OnPhysicsStep(step); });
        ForEachSubsystem("OnAfterPhysicsStep", [](IWorldSubsystem& s) { s.OnAfterPhysicsStep(); });
        ForEachSubsystem("OnFixedStepEnd", [](IWorldSubsystem& s) { s.OnFixedStepEnd(); });
        _clock.EndFixedStep();
    }

    // Needed besides the one in the loop: a frame may owe no fixed step at all, and the last step
    // may have enabled components that should start before Update.
    RunStartPoint();
    RunKind(Component::UpdateKind);
    ForEachSubsystem("OnUpdate", [](IWorldSubsystem& s) { s.OnUpdate(); });
    RunKind(Component::LateKind);
    ForEachSubsystem("OnLateUpdate", [](IWorldSubsystem& s) { s.OnLateUpdate(); });
    ForEachSubsystem("OnRender", [](IWorldSubsystem& s) { s.OnRender(); });

    // Comes before FreePending so that an object whose delay has run out is freed in this same
    // frame.
    RunDelayedDestroys();
    FreePending();
}

void World::RunFrames(int count, double frameSeconds)
{
    for (int i = 0; i < count; ++i)
        Frame(frameSeconds);
}

// --- creation and instantiation ----------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent)
{
    if (parent && &parent->GetWorld() != this)
        throw std::invalid_argument("World::CreateObject: the parent belongs to another world");
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* object = owned.get();
    _objects.push_back(std::move(owned));
    // A fresh number from the world's counter, higher than those handed out before.
    object->_transform._stamp = NextPoseStamp();
    if (parent) {
        // Both ends of the link are set by hand, and the active flag is taken from the parent, so
        // an object created under an inactive parent is inactive in the hierarchy from the start.
        object->_transform._parent = &parent->_transform;
        parent->_transform._children.push_back(&object->_transform);
        object->_activeInHierarchy = parent->_activeInHierarchy;
        // Created under an object that is going away: it goes with it.
        if (parent->_destroyRequested)
            MarkDestroyed(*object);
    } else {
        _roots.push_back(object);
    }
    return object;
}

std::vector<Object*> World::BuildDeferred(const Template& source, Object* parent)
{
    // New objects and deferred components are appended, so these sizes mark where this build
    // begins. With 40 objects before and 3 built when the template throws, RollBack removes
    // indices 40 to 42.
    const std::size_t firstObject = _objects.size();
    const std::size_t firstComponent = _deferredComponents.size();
    std::vector<Object*> roots;
    {
        // While this count is above zero, OnComponentAttached sets components aside instead of
        // waking them. The scope closes before the return, so Commit sees only the depth of
        // enclosing builds.
        DepthGuard defer(_deferActivation);
        try {
            roots = source.Build(*this, parent);
        } catch (...) {
            RollBack(firstObject, firstComponent);
            throw;
        }
    }
    return roots;
}

void World::RollBack(std::size_t firstObject, std::size_t firstComponent)
{
    // Nothing built here has received a callback yet, so it can go quietly.
    for (std::size_t i = firstComponent; i < _deferredComponents.size(); ++i) {
        Component* component = _deferredComponents[i];
        Object* object = component->_object;
        // True when the component was put on an object that existed before the build. It must be
        // removed from that object one by one; components on new objects go when those objects are
        // freed.
        if (object
            && std::find_if(_objects.begin() + static_cast<std::ptrdiff_t>(firstObject), _objects.end(),
                   [object](const auto& o) { return o.get() == object; })
                == _objects.end()) {
            auto& list = object->_components;
            std::erase_if(list, [component](const auto& c) { return c.get() == component; });
        }
    }
    // Cut back so that a later Commit does not meet pointers to components that are gone.
    _deferredComponents.resize(firstComponent);
    for (std::size_t i = _objects.size(); i > firstObject; --i) {
        Object& object = *_objects[i - 1];
        // Handles to the object read null from here on. The links to parent and children are cut
        // as well, so that nothing left in the hierarchy points at freed memory.
        object._token->target = nullptr;
        DetachFromParent(object);
        for (Transform* child : object._transform._children)
            child->_parent = nullptr;
        object._transform._children.clear();
    }
    _objects.resize(firstObject);
}

void World::Commit(const std::vector<Object*>& roots)
{
    if (_deferActivation > 0)
        return; // an enclosing instantiation commits everything together
    // Taken out of the member first, because the callbacks below may instantiate templates
    // themselves and need an empty list to start from.
    std::vector<Component*> pending;
    pending.swap(_deferredComponents);
    // All flags are cleared before the first callback. SyncComponent ignores a flagged component,
    // so an Awake that enables a sibling from the same template would otherwise have no effect at
    // once.
    for (Component* component : pending)
        component->_activationDeferred = false;
    std::vector<Object*> order;
    for (Object* root : roots)
        CollectPreOrder(*root, order);
    for (Object* object : order) {
        // Awake and OnEnable may add components to this object, so the size is read anew on each
        // turn. Syncing a component whose state is already right does nothing, so meeting one
        // twice is harmless.
        for (std::size_t i = 0; i < object->_components.size(); ++i)
            SyncComponent(*object->_components[i]);
    }
    // Components the template put on objects outside its own tree.
    for (Component* component : pending)
        SyncComponent(*component);
}

Object* World::Instantiate(const Template& source, Object* parent)
{
    if (parent && &parent->GetWorld() != this)
        throw std::invalid_argument("World::Instantiate: the parent belongs to another world");
    const std::vector<Object*> roots = BuildDeferred(source, parent);
    Commit(roots);
    // With several roots all have been committed but only the first is returned; a template
    // without roots gives null.
    return roots.empty() ? nullptr : roots.front();
}

// --- activation and enabling --------------------------------------------------------

void World::OnComponentAttached(Component& component)
{
    if (_deferActivation > 0) {
        // The flag and the list belong together: the flag keeps SyncComponent away, and the list
        // lets Commit clear the flag or RollBack find the component.
        component._activationDeferred = true;
        _deferredComponents.push_back(&component);
        return;
    }
    SyncComponent(component);
}

void World::SyncComponent(Component& component)
{
    // Brings a component in line with its flags and those of its object; call it after changing
    // any of them. Deferred components wait for Commit.
    if (component._activationDeferred || !component._object)
        return;
    Object& object = *component._object;
    // A lambda rather than a stored result, because Awake may deactivate or destroy the object and
    // the answer is needed again afterwards.
    const auto reachable
        = [&] { return object._activeInHierarchy && !object._destroyRequested && !component._destroyRequested; };
    if (!component._awoken && reachable()) {
        // Set before the call, so that Awake can trigger another sync of this component without
        // being run twice.
        component._awoken = true;
        Guarded(component, "Awake", [&] { component.Awake(); });
    }
    // A disabled component on an active object still gets its Awake, but wanted is false and _live
    // is false, so neither branch runs and OnEnable waits until it is enabled.
    const bool wanted = component._awoken && component._enabled && reachable();
    if (wanted && !component._live) {
        // Set ahead of OnEnable. If OnEnable disables the component, the nested sync finds it
        // live, takes it off the lists again and calls OnDisable.
        component._live = true;
        for (int kind = 0; kind < Component::KindCount; ++kind)
            Register(component, kind);
        if (!component._started)
            QueueStart(component);
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    } else if (!wanted && component._live) {
        component._live = false;
        for (int kind = 0; kind < Component::KindCount; ++kind)
            Unregister(component, kind);
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void World::UpdateActiveState(Object& root)
{
    // Settle the flags of the whole subtree first, so that every callback below
    // sees the hierarchy as it now is.
    std::vector<Object*> order;
    CollectPreOrder(root, order);
    std::vector<Object*> changed;
    for (Object* object : order) {
        const Transform* parent = object->_transform._parent;
        // The parent comes earlier in the list, so its flag is already settled. An object at the
        // top of the scene counts as having an active parent.
        const bool parentActive = parent ? parent->_object->_activeInHierarchy : true;
        const bool active = parentActive && object->_activeSelf;
        // Switching off a parent whose child was already off by its own flag leaves the child
        // unchanged: false before, false now. Its components are not synced, while the rest of the
        // subtree is still examined.
        if (active == object->_activeInHierarchy)
            continue;
        object->_activeInHierarchy = active;
        if (!active) {
            for (auto& component : object->_components)
                ++component->_deactivations;
        }
        changed.push_back(object);
    }
    for (Object* object : changed) {
        for (std::size_t i = 0; i < object->_components.size(); ++i)
            SyncComponent(*object->_components[i]);
    }
}

void World::OnReparented(Object& object)
{
    // Only the object named in a request is queued; its descendants are marked and rely on it. One
    // that moves away needs a request of its own, and if it lands below another destroyed object
    // FreePending drops that request again.
    if (object._destroyRequested && !object._freeQueued) {
        // Moved out of a subtree that is going away: it must still be freed.
        object._freeQueued = true;
        _pendingObjectFrees.push_back(&object);
    }
    UpdateActiveState(object);
}

void World::DetachFromParent(Object& object)
{
    Transform& transform = object._transform;
    if (transform._parent) {
        transform._parent->RemoveChild(transform);
        transform._parent = nullptr;
    } else {
        // Not finding the object is allowed: RollBack clears the parent of a child before that
        // child's own turn comes, and it is then in neither place.
        auto it = std::find(_roots.begin(), _roots.end(), &object);
        if (it != _roots.end())
            _roots.erase(it);
    }
}

// --- per-frame lists and start points ------------------------------------------------

void World::Register(Component& component, int kind)
{
    // The slot is the component's index in the list for this kind, or negative when it is not
    // listed. Checking it keeps a component from being entered twice.
    if (component._skipsKind[kind] || component._slots[kind] >= 0)
        return;
    component._slots[kind] = static_cast<int>(_lists[kind].size());
    _lists[kind].push_back(&component);
}

void World::Unregister(Component& component, int kind)
{
    const int slot = component._slots[kind];
    if (slot < 0)
        return;
    // Emptied instead of erased, since RunKind may be walking this list and the other components'
    // slots must stay valid. Taking B from A, B, C leaves A, null, C, with C still at slot 2.
    _lists[kind][static_cast<std::size_t>(slot)] = nullptr;
    component._slots[kind] = -1;
    _listsDirty = true;
}

void World::QueueStart(Component& component)
{
    if (component._startQueued)
        return;
    component._startQueued = true;
    // Queued as a handle because the component may be destroyed before the next start point; the
    // handle then reads null and the entry is skipped.
    _pendingStarts.push_back(component.GetHandle());
}

void World::RunStartPoint()
{
    if (_pendingStarts.empty())
        return;
    // Starts may enable further components; those start in this same pass.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* component = _pendingStarts[i].Get();
        if (!component)
            continue;
        // Cleared before the checks, so that a component disabled in the meantime can be queued
        // again. Without this QueueStart would turn it away and its Start would not come.
        component->_startQueued = false;
        if (component->_started || !component->_live)
            continue; // disabled meanwhile: queued again when next enabled
        // Set before the call, so a Start that throws is logged once and not repeated, and the
        // component goes on to its per-frame callbacks.
        component->_started = true;
        Guarded(*component, "Start", [component] { component->Start(); });
    }
    _pendingStarts.clear();
}

void World::RunKind(int kind)
{
    // Indexed by kind, so the order must match the kind constants of Component.
    static constexpr const char* Names[] = {"FixedUpdate", "Update", "LateUpdate"};
    std::vector<Component*>& list = _lists[kind];
    const std::size_t count = list.size(); // components enabled during the pass wait for the next one
    {
        // Holds off CompactLists during the walk. The list can then grow but not shrink, which
        // keeps the index and the count taken above valid.
        DepthGuard iterating(_iterating);
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = list[i];
            // An entry is null if its component was unlisted, also by a callback earlier in this
            // pass. A component enabled since the last start point is passed over until its Start
            // has run.
            if (!component || !component->_started)
                continue;
            switch (kind) {
            case Component::FixedKind:
                Guarded(*component, Names[kind], [component] { component->FixedUpdate(); });
                break;
            case Component::UpdateKind: Guarded(*component, Names[kind], [component] { component->Update(); }); break;
            default: Guarded(*component, Names[kind], [component] { component->LateUpdate(); }); break;
            }
            // The flag may have been set during the call; the component then leaves the list and
            // is not called for this kind again. The slot is compared because the callback may
            // already have emptied it.
            if (component->_skipsKind[kind] && list[i] == component)
                Unregister(*component, kind);
        }
    }
    if (_iterating == 0)
        CompactLists();
}

void World::CompactLists()
{
    if (!_listsDirty)
        return;
    for (int kind = 0; kind < Component::KindCount; ++kind) {
        std::vector<Component*>& list = _lists[kind];
        // Closes the gaps in place and keeps the order. The write index does not pass the read
        // index, so no entry is overwritten before it is read. A, null, C becomes A, C, and C's
        // slot goes from 2 to 1.
        std::size_t write = 0;
        for (std::size_t read = 0; read < list.size(); ++read) {
            Component* component = list[read];
            if (!component)
                continue;
            component->_slots[kind] = static_cast<int>(write);
            list[write++] = component;
        }
        list.resize(write);
    }
    _listsDirty = false;
}

// --- destruction ------------------------------------------------------------------------

void World::MarkDestroyed(Object& root)
{
    std::vector<Object*> order;
    CollectPreOrder(root, order);
    for (Object* object : order) {
        // Already marked by an earlier request. Its descendants are separate entries in the list,
        // so ones added since then are still marked.
        if (object->_destroyRequested)
            continue;
        object->_destroyRequested = true;
        object->_token->target = nullptr;
        for (auto& component : object->_components)
            MarkDestroyed(*component);
    }
}

void World::MarkDestroyed(Component& component)
{
    if (component._destroyRequested)
        return;
    component._destroyRequested = true;
    component._token->target = nullptr;
    ++component._deactivations;
    // Ends the per-frame callbacks at once but leaves _live as it is, which is how FinishComponent
    // later knows that OnDisable is still owed.
    for (int kind = 0; kind < Component::KindCount; ++kind)
        Unregister(component, kind);
}

void World::Destroy(Object* object)
{
    if (!object || object->_destroyRequested)
        return;
    if (&object->GetWorld() != this)
        throw std::invalid_argument("World::Destroy: the object belongs to another world");
    MarkDestroyed(*object);
    // Only this object is queued, as the marked descendants are freed with it. If a child was
    // destroyed before its parent, both are queued and FreePending drops the child's request.
    object->_freeQueued = true;
    _pendingObjectFrees.push_back(object);
}

void World::Destroy(Component* component)
{
    if (!component || component->_destroyRequested)
        return;
    if (!component->_object || &component->_object->GetWorld() != this)
        throw std::invalid_argument("World::Destroy: the component belongs to another world");
    MarkDestroyed(*component);
    _pendingComponentFrees.push_back(component);
}

void World::Destroy(Object* object, float delaySeconds)
{
    if (!object)
        return;
    // Written as a negated comparison so that NaN also takes this path, along with zero and
    // negative delays.
    if (!(delaySeconds > 0.0f)) {
        Destroy(object);
        return;
    }
    // At time 10 with a delay of 2.5 the entry is due at 12.5 and acts in the first frame whose
    // time is at least that.
    _delayed.push_back({_time.time + delaySeconds, object->GetHandle()});
}

void World::RunDelayedDestroys()
{
    if (_delayed.empty())
        return;
    std::vector<Object*> due;
    // The handle reads null once the object is marked, so an entry for one destroyed earlier is
    // simply dropped. If two entries for one object fall due together, Destroy ignores the second.
    std::erase_if(_delayed, [&](const DelayedDestroy& entry) {
        Object* object = entry.object.Get();
        if (!object)
            return true;
        if (entry.dueTime > _time.time)
            return false;
        due.push_back(object);
        return true;
    });
    for (Object* object : due)
        Destroy(object);
}

void World::FlushDestroyed()
{
    // Freeing now would pull objects from under the callbacks of a running frame, or from a build
    // that still holds pointers to them.
    if (_frameDepth > 0 || _deferActivation > 0)
        throw std::logic_error("World::FlushDestroyed: only between frames");
    RunDelayedDestroys();
    FreePending();
}

void World::FinishComponent(Component& component)
{
    // May be called repeatedly for one component: each flag changes before its callback, so
    // OnDisable and OnDestroy are not repeated. A component that was never awoken gets neither.
    if (component._live) {
        component._live = false;
        for (int kind = 0; kind < Component::KindCount; ++kind)
            Unregister(component, kind);
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component._awoken && !component._destroyCalled) {
        component._destroyCalled = true;
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
}

void World::FreePending()
{
    // OnDisable and OnDestroy may destroy more; repeat until nothing is left,
    // with a bound in case callbacks keep re-creating what they destroy.
    for (int round = 0; round < 16; ++round) {
        if (_pendingObjectFrees.empty() && _pendingComponentFrees.empty())
            break;
        std::vector<Component*> components;
        // Swapped out so that requests made by the callbacks below collect in empty lists and are
        // handled in the next round.
        components.swap(_pendingComponentFrees);
        std::vector<Object*> objects;
        objects.swap(_pendingObjectFrees);

        // Components destroyed on their own (their object stays).
        for (Component* component : components) {
            if (component->_object->_destroyRequested)
                continue; // goes with its object below
            FinishComponent(*component);
        }
        for (Component* component : components) {
            Object& object = *component->_object;
            // Asked again because a callback in the loop above may have destroyed the object; the
            // component then stays with it. Two separate loops let those callbacks still reach the
            // other components being destroyed.
            if (object._destroyRequested)
                continue;
            // The subsystems are told while the component is still in memory; the erase after this
            // frees it.
            ForEachSubsystem(
                "OnComponentDestroyed", [component](IWorldSubsystem& s) { s.OnComponentDestroyed(*component); });
            std::erase_if(object._components, [component](const auto& c) { return c.get() == component; });
        }

        // Whole subtrees: a queued object below another queued one goes with it.
        std::vector<Object*> roots;
        for (Object* object : objects) {
            bool below = false;
            for (const Transform* up = object->_transform._parent; up; up = up->_parent) {
                // Any marked ancestor will do, however far up, since releasing it takes the whole
                // subtree along.
                if (up->_object->_destroyRequested) {
                    below = true;
                    break;
                }
            }
            // The request of a covered object is withdrawn and its flag cleared, so that
            // OnReparented can queue it again if a callback moves it out before the release.
            if (!below)
                roots.push_back(object);
            else
                object->_freeQueued = false;
        }
        // First every callback, while the whole subtree is still in memory ...
        for (Object* root : roots) {
            MarkDestroyed(*root); // children parented here since the request
            std::vector<Object*> order;
            CollectPreOrder(*root, order);
            for (Object* object : order) {
                for (std::size_t i = 0; i < object->_components.size(); ++i)
                    FinishComponent(*object->_components[i]);
            }
        }
        // ... then the hooks and the freeing, children first.
        for (Object* root : roots)
            ReleaseSubtree(*root);
        // A callback may have queued something and then moved it under a tree
        // released just now; it was finished with that tree and is freed below,
        // so its own request must not outlive it.
        std::erase_if(_pendingComponentFrees, [](Component* c) { return c->_object->_released; });
        std::erase_if(_pendingObjectFrees, [](Object* o) { return o->_released; });
        // Frees the memory and so must come last: the two clean-ups before it still read _released
        // through raw pointers.
        std::erase_if(_objects, [](const std::unique_ptr<Object>& object) { return object->_released; });
    }
    if (!_pendingObjectFrees.empty() || !_pendingComponentFrees.empty())
        Log::Warning(LogTag, "destruction callbacks keep destroying objects; the rest waits for the next frame");
    if (_iterating == 0)
        CompactLists();
}

void World::ReleaseSubtree(Object& object)
{
    if (object._released)
        return; // moved under another released subtree by a callback
    // Children created by OnDestroy of this subtree are finished here too.
    while (!object._transform._children.empty()) {
        // Taken from the back until none are left. The recursive call ends by detaching the child,
        // which shortens the list, so a child created by a callback meanwhile is found as well.
        Object& child = object._transform._children.back()->GetObject();
        MarkDestroyed(child);
        for (std::size_t i = 0; i < child._components.size(); ++i)
            FinishComponent(*child._components[i]);
        ReleaseSubtree(child);
    }
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        // Does nothing for components finished earlier; it catches those that a callback added to
        // this object in the meantime.
        FinishComponent(component);
        ForEachSubsystem("OnComponentDestroyed", [&](IWorldSubsystem& s) { s.OnComponentDestroyed(component); });
    }
    ForEachSubsystem("OnObjectDestroyed", [&](IWorldSubsystem& s) { s.OnObjectDestroyed(object); });
    DetachFromParent(object);
    // Only flagged here. FreePending frees flagged objects together once all its subtrees are
    // released, so pointers to them stay valid until then.
    object._released = true;
}

void World::DontDestroyOnLoad(Object* object)
{
    if (!object)
        return;
    // Set on the topmost object because LoadScene looks at this flag on roots only; the whole tree
    // is kept, not just the given object.
    object->GetTransform().Root().GetObject()._keepAcrossLoads = true;
}

Object* World::FindObject(std::string_view name) const
{
    for (const auto& object : _objects) {
        if (!object->_destroyRequested && object->_name == name)
            return object.get();
    }
    return nullptr;
}

// --- scenes ---------------------------------------------------------------------------------

bool World::LoadScene(std::string_view sceneName)
{
    // An own copy, because the argument may be a view of the active scene's name, which is
    // overwritten further down.
    const std::string name(sceneName);
    if (!_sceneSource) {
        Log::Error(LogTag, "cannot load scene '" + name + "': no scene source is set");
        return false;
    }
    std::shared_ptr<const Template> scene;
    try {
        scene = _sceneSource(name);
    } catch (const std::exception& error) {
        Log::Error(LogTag, "cannot load scene '" + name + "': " + error.what());
        return false;
    }
    if (!scene) {
        Log::Error(LogTag, "cannot load scene '" + name + "': no such scene");
        return false;
    }

    // Collected before the build, since the new scene's top objects join _roots as they are
    // created and must not be taken for old ones.
    std::vector<Object*> leaving;
    for (Object* root : _roots) {
        if (!root->_keepAcrossLoads && !root->_destroyRequested)
            leaving.push_back(root);
    }
    // Build the new scene before touching the old one, so a broken scene leaves
    // the game where it was.
    std::vector<Object*> arriving;
    try {
        arriving = BuildDeferred(*scene, nullptr);
    } catch (const std::exception& error) {
        Log::Error(LogTag, "cannot load scene '" + name + "': " + error.what());
        return false;
    }
    for (Object* root : leaving)
        Destroy(root);
    // Set after the old roots are marked and before Commit, so the first Awake of the new scene
    // already sees the new name and finds the old objects destroyed.
    _activeScene = name;
    Commit(arriving);
    return true;
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string_view sceneName)
{
    auto operation = std::make_shared<SceneLoadOperation>(std::string(sceneName));
    _pendingLoads.push_back({operation, _time.frameCount});
    return operation;
}

void World::RunPendingLoads()
{
    if (_pendingLoads.empty())
        return;
    std::vector<PendingLoad> due;
    // Due loads are moved to a list of their own first, because callbacks during LoadScene may
    // request another load and so change _pendingLoads.
    std::erase_if(_pendingLoads, [&](const PendingLoad& load) {
        // A load requested in frame 12 stays while the count is 12 and is due once it reads 13.
        // One requested by a load running in frame 13 waits for frame 14.
        if (load.requestedInFrame >= _time.frameCount)
            return false;
        due.push_back(load);
        return true;
    });
    for (const PendingLoad& load : due) {
        const bool loaded = LoadScene(load.operation->SceneName());
        // Reported for a failed load too, with false, so whoever polls the operation is not left
        // waiting.
        load.operation->Finish(loaded);
    }
}

// --- application events -------------------------------------------------------------------

void World::SetApplicationPaused(bool paused)
{
    // Set before the callbacks, so ApplicationPaused() gives the new value inside them. There is
    // no check for a change: passing the same value twice notifies the components twice.
    _paused = paused;
    // Gathered before any call, as a callback may create objects and make _objects reallocate.
    // Disabled components are included if they are awoken, while those on inactive objects are
    // left out.
    std::vector<Component*> targets;
    for (const auto& object : _objects) {
        if (object->_destroyRequested || !object->_activeInHierarchy)
            continue;
        for (const auto& component : object->_components) {
            if (component->_awoken && !component->_destroyRequested)
                targets.push_back(component.get());
        }
    }
    for (Component* component : targets)
        Guarded(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
}

} // namespace Engine
