#pragma once

// Turns Bullet's contact manifolds into per-body-pair reports: which pairs
// began, went on or ended in the step just solved, and their points. Included
// only by the physics .cpp files.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

class btDispatcher;

namespace Engine::detail {

struct BodyRecord;

class ContactTracker {
public:
    // Reads every manifold of the step just solved and works out the reports.
    void Collect(btDispatcher& dispatcher);
    // Sends the reports found by the last Collect (once).
    void Dispatch();
    // The record is going away: its pairs end without any report.
    void Forget(const BodyRecord& record);

    int ContactPairs() const { return _contactPairs; }
    int TriggerPairs() const { return _triggerPairs; }
    int Manifolds() const { return _manifolds; }
    bool Dispatching() const { return _dispatching; }

private:
    struct Point {
        Vector3 position;
        Vector3 normal; // from b into a
        float separation;
        float impulse;
        int partA;
        int partB;
    };
    // A manifold point tagged with its pair, before points are grouped.
    struct RawPoint {
        std::uint64_t key;
        BodyRecord* a;
        BodyRecord* b;
        Point point;
    };
    struct Pair {
        BodyRecord* a; // the record created first
        BodyRecord* b;
        bool trigger;
        std::size_t first; // into _points
        std::size_t count;
    };
    // A pair that is in contact (or overlapping) as far as reports go.
    struct State {
        bool trigger = false;
        std::uint64_t seen = 0; // Collect round that last saw it
        // What the exit report needs, held weakly.
        Handle<Object> objectA, objectB;
        Handle<Collider> colliderA, colliderB; // representative colliders
        Handle<Rigidbody> rigidbodyA, rigidbodyB;
        // Which sides heard the enter: only they hear the exit.
        bool enteredA = false, enteredB = false;
    };
    enum class EventKind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool trigger;
        std::uint64_t key;
        std::size_t pair; // Enter and Stay: into _pairs
        BodyRecord* a; // Enter and Stay only
        BodyRecord* b;
        std::uint32_t versionA, versionB;
        State state; // Exit: the state that ended
        bool cancelled = false; // a side went away before its turn
    };

    static std::uint64_t KeyOf(const BodyRecord& a, const BodyRecord& b);
    void Deliver(const Event& event);
    void DeliverContact(const Event& event);
    void DeliverExit(const Event& event);
    void DeliverTrigger(const Event& event);
    void DeliverTriggerExit(const Event& event);
    bool Fresh(const Event& event) const;
    void MarkEntered(std::uint64_t key, bool sideA);
    void BuildCollision(const Pair& pair, bool forA);

    std::vector<RawPoint> _raw;
    std::vector<Point> _points;
    std::vector<Pair> _pairs;
    std::unordered_map<std::uint64_t, State> _states;
    std::vector<Event> _events;
    std::uint64_t _round = 0;
    bool _dispatching = false;
    Collision _collision; // reused for every report
    int _contactPairs = 0;
    int _triggerPairs = 0;
    int _manifolds = 0;
};

} // namespace Engine::detail
