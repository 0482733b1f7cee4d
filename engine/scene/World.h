#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/Template.h"
#include "engine/time/FrameClock.h"
#include "engine/time/Time.h"

namespace Engine {

// Everything of one game run: the objects, the active scene, the clock, the
// frame loop and the subsystems (physics, rendering, routines, ...). There is
// no global world; tests make as many as they like side by side. Components
// reach theirs with GetWorld() (or GetObject()->GetWorld()).
//
// One frame, World::Frame(realDeltaSeconds):
//   1. The clock advances (Time: deltaTime, time, frameCount, ...). A scene
//      load requested with LoadSceneAsync in an earlier frame happens now.
//      Subsystems: OnFrameStart.
//   2. Each fixed step that scaled time owes (FrameClock), in order:
//      start point; every component's FixedUpdate; subsystems' OnPhysicsStep
//      (the solve), then OnAfterPhysicsStep (contacts and triggers), then
//      OnFixedStepEnd (routines waiting for a physics step).
//   3. Start point; every component's Update; subsystems' OnUpdate (routines
//      waiting for a frame, seconds or a condition resume here).
//   4. Every component's LateUpdate; subsystems' OnLateUpdate, then OnRender.
//   5. End of frame: what was destroyed during the frame is freed: first the
//      components destroyed on their own, then each destroyed subtree in the
//      order of the requests (for a subtree: every OnDisable, then every
//      OnDestroy, parents first; then the subsystems' hooks, children first).
// A start point calls Start on every component that became enabled on an
// active object since the previous start point (in the order they were
// enabled, including components created by those Starts). So Start precedes
// a component's first FixedUpdate and Update; a component created during
// Update or later starts at the first start point of the next frame, and a
// component created in FixedUpdate starts before the next fixed step.
// Per-frame callbacks run in the order components were enabled.
class World {
public:
    World();
    ~World(); // destroys every object (OnDisable, OnDestroy), then the subsystems
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- clock and frame loop ---------------------------------------------------
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    const FrameClock& GetClock() const { return _clock; }

    // Runs one frame that lasted realDeltaSeconds of wall time (see above).
    // Throws std::logic_error when called from inside a frame.
    void Frame(double realDeltaSeconds);
    // The headless driver: count frames of frameSeconds each.
    void RunFrames(int count, double frameSeconds = Time::HeadlessFrameSeconds);
    bool InFrame() const { return _frameDepth > 0; }

    // --- objects ------------------------------------------------------------------
    // A new active object with an identity transform under parent (nullptr: at
    // the top of the scene).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Creates the template's objects under parent, keeping each root's authored
    // local transform; returns the first root. Every authored field is set before
    // the first Awake; then Awake and OnEnable run per component in tree order
    // (depth-first, components in order). Throws what the template throws
    // (AssetError), having freed any half-built objects.
    Object* Instantiate(const Template& source, Object* parent = nullptr);

    // Requests destruction. The object (with its subtree) or component reads as
    // destroyed at once (IsDestroyed(), handles read null, no more per-frame
    // callbacks, skipped by world-wide searches) and is freed at the end of the
    // frame (at the end of the next frame when called between frames). nullptr
    // and repeated calls are ignored.
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Destruction after delaySeconds of scaled time (checked once per frame).
    void Destroy(Object* object, float delaySeconds);
    // Frees at once everything whose destruction is pending. Only between frames
    // (tests, shutdown); inside a frame the end of the frame does it.
    void FlushDestroyed();

    // Keeps the object's root (and so the object) across scene loads.
    void DontDestroyOnLoad(Object* object);

    // --- searches (skip destroyed objects; in creation order) ------------------
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first live object with this name, active or not.
    Object* FindObject(std::string_view name) const;
    // Top-level objects in order (sibling order at the top of the scene).
    const std::vector<Object*>& RootObjects() const { return _roots; }
    // Objects held, including ones pending destruction.
    std::size_t ObjectCount() const { return _objects.size(); }

    // --- scenes ---------------------------------------------------------------------
    // Where scene templates come from, by scene name (TemplateLibrary supplies
    // one). Returning nullptr means "no such scene"; throwing AssetError means a
    // broken one.
    using SceneSource = std::function<std::shared_ptr<const Template>(const std::string& sceneName)>;
    void SetSceneSource(SceneSource source) { _sceneSource = std::move(source); }

    // Replaces the loaded scene at once: every root object not kept with
    // DontDestroyOnLoad is destroyed (freed at the end of the frame) and the
    // scene's template is instantiated. A missing or broken scene is logged and
    // leaves the current scene as it was; the result says whether it loaded.
    bool LoadScene(std::string_view sceneName);
    // The same at the start of the next frame; the operation's IsDone() turns
    // true then.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view sceneName);
    // The scene loaded last ("" before the first load).
    const std::string& ActiveSceneName() const { return _activeScene; }

    // --- subsystems ----------------------------------------------------------------
    // Adds a subsystem under its type T; throws std::logic_error if one of that
    // type exists. Subsystems are destroyed after every object.
    template <typename T> T& AddSubsystem(std::unique_ptr<T> subsystem);
    // The subsystem registered as T, else the first one derived from T, else
    // nullptr.
    template <typename T> T* GetSubsystem() const;

    // --- application events ------------------------------------------------------
    // Tells every awoken component of a live object OnApplicationPause(paused).
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _paused; }

    // A number that grows whenever any transform of this world changes; see
    // Transform::PoseStamp.
    std::uint64_t NextPoseStamp() { return ++_poseStamp; }

private:
    friend class Object;
    friend class Component;
    friend class Transform;

    struct DelayedDestroy {
        double dueTime;
        Handle<Object> object;
    };
    struct PendingLoad {
        std::shared_ptr<SceneLoadOperation> operation;
        std::int64_t requestedInFrame;
    };

    // Creation and instantiation.
    std::vector<Object*> BuildDeferred(const Template& source, Object* parent);
    void RollBack(std::size_t firstObject, std::size_t firstComponent);
    void Commit(const std::vector<Object*>& roots);
    // Activation and enabling.
    void OnComponentAttached(Component& component);
    void SyncComponent(Component& component);
    void UpdateActiveState(Object& root);
    void OnReparented(Object& object);
    void DetachFromParent(Object& object);
    // Per-frame lists and start points.
    void Register(Component& component, int kind);
    void Unregister(Component& component, int kind);
    void QueueStart(Component& component);
    void RunStartPoint();
    void RunKind(int kind);
    void CompactLists();
    // Destruction.
    void MarkDestroyed(Object& root);
    void MarkDestroyed(Component& component);
    void FinishComponent(Component& component);
    void FreePending();
    void ReleaseSubtree(Object& object);
    void RunDelayedDestroys();
    // Scenes and subsystems.
    void RunPendingLoads();
    void ForEachSubsystem(const char* hook, const std::function<void(IWorldSubsystem&)>& call);
    // The subsystem added as exactly this type, or null. Screens and canvases
    // ask tens of thousands of times a race: addresses are compared first,
    // names only for a type known twice (a type_info per shared library).
    IWorldSubsystem* ExactSubsystem(const std::type_info& type) const;

    Time _time;
    FrameClock _clock{_time};
    int _frameDepth = 0;
    bool _paused = false;
    std::uint64_t _poseStamp = 0;

    std::vector<std::unique_ptr<Object>> _objects; // creation order
    std::vector<Object*> _roots;
    std::vector<Component*> _lists[Component::KindCount]; // null entries: removed, compacted later
    bool _listsDirty = false;
    int _iterating = 0;
    std::vector<Handle<Component>> _pendingStarts;
    std::vector<Object*> _pendingObjectFrees; // objects whose destruction was requested
    std::vector<Component*> _pendingComponentFrees;
    std::vector<DelayedDestroy> _delayed;
    int _deferActivation = 0; // > 0 inside Instantiate/LoadScene building
    std::vector<Component*> _deferredComponents;

    SceneSource _sceneSource;
    std::string _activeScene;
    std::vector<PendingLoad> _pendingLoads;

    std::vector<std::unique_ptr<IWorldSubsystem>> _subsystems;
    // Each subsystem under the type it was added as.
    std::vector<std::pair<const std::type_info*, IWorldSubsystem*>> _subsystemTypes;
};

// --- template definitions ------------------------------------------------------

template <typename T> T* World::FindObjectOfType(bool includeInactive) const
{
    for (const auto& object : _objects) {
        if (object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy()))
            continue;
        if (T* match = object->GetComponent<T>())
            return match;
    }
    return nullptr;
}

template <typename T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> result;
    for (const auto& object : _objects) {
        if (object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy()))
            continue;
        for (T* match : object->GetComponents<T>()) {
            if (!match->IsDestroyed())
                result.push_back(match);
        }
    }
    return result;
}

template <typename T> T& World::AddSubsystem(std::unique_ptr<T> subsystem)
{
    static_assert(std::is_base_of_v<IWorldSubsystem, T>, "AddSubsystem<T> needs an IWorldSubsystem");
    if (!subsystem)
        throw std::invalid_argument("World::AddSubsystem: null subsystem");
    if (ExactSubsystem(typeid(T)))
        throw std::logic_error(std::string("World::AddSubsystem: already has a subsystem of type ") + typeid(T).name());
    T& result = *subsystem;
    _subsystemTypes.emplace_back(&typeid(T), &result);
    _subsystems.push_back(std::move(subsystem));
    return result;
}

template <typename T> T* World::GetSubsystem() const
{
    if (IWorldSubsystem* exact = ExactSubsystem(typeid(T)))
        return static_cast<T*>(exact);
    for (const auto& subsystem : _subsystems) {
        if (T* match = dynamic_cast<T*>(subsystem.get()))
            return match;
    }
    return nullptr;
}

} // namespace Engine
