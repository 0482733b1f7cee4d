/*
 * Turns the contact points Bullet holds into enter, stay and exit reports per pair of bodies.
 * Collect groups the points by pair, compares the pairs with those remembered in _states and
 * queues events; Dispatch then delivers them to the components on both sides. Collect has to run
 * first, because contact events refer by index to the _pairs and _points it fills, which last
 * until the next Collect. Callbacks may end bodies during delivery, so Forget cancels queued
 * events and the deliveries check again before the second side.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/scene/Object.h"

namespace Engine::detail {

namespace {

// Maps a contact's part index to a collider. Static and trigger records have a single collider, so
// the index is ignored; in a rigid body an index outside the parts list falls back to the first
// part, and an empty list gives nullptr.
Collider* PartCollider(const BodyRecord& record, int index)
{
    if (record.kind != BodyRecord::Kind::Rigid)
        return record.collider;
    if (record.parts.empty())
        return nullptr;
    if (index >= 0 && index < static_cast<int>(record.parts.size()))
        return record.parts[static_cast<std::size_t>(index)];
    return record.parts.front();
}

Rigidbody* BodyOf(const BodyRecord& record)
{
    return record.kind == BodyRecord::Kind::Rigid ? record.rigidbody : nullptr;
}

template <typename Call> void ForEachComponent(Object* object, Call&& call)
{
    if (!object || object->IsDestroyed())
        return;
    // By index: a callback may add components while we walk.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->GetComponentAt(i);
        if (component && !component->IsDestroyed())
            call(*component);
    }
}

// The record's object and, for a trigger riding on a body, that body's object.
template <typename Call> void ForEachReceiver(const BodyRecord& record, Call&& call)
{
    ForEachComponent(record.object, call);
    if (record.kind == BodyRecord::Kind::Trigger && record.rigidbody) {
        Object* bodyObject = record.rigidbody->GetObject();
        if (bodyObject != record.object)
            ForEachComponent(bodyObject, call);
    }
}

} // namespace

// Packs both ids into one number, a in the high half. Callers pass the smaller id as a, so a pair
// has one key whichever way round Bullet lists it: ids 7 and 3 both ways give (3 << 32) | 7.
std::uint64_t ContactTracker::KeyOf(const BodyRecord& a, const BodyRecord& b)
{
    return (static_cast<std::uint64_t>(a.id) << 32) | b.id;
}

// --- collecting ------------------------------------------------------------------

void ContactTracker::Collect(btDispatcher& dispatcher)
{
    // Pairs still touching are stamped with this number further down; a state left with an older
    // stamp has ended.
    ++_round;
    _points.clear();
    _pairs.clear();
    _events.clear();
    _manifolds = 0;

    std::vector<RawPoint>& raw = _raw;
    raw.clear();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        // A manifold can outlive its last point. Skipping it leaves the pair unstamped, so the
        // contact can end.
        if (count == 0)
            continue;
        BodyRecord* r0 = RecordOf(manifold->getBody0());
        BodyRecord* r1 = RecordOf(manifold->getBody1());
        if (!r0 || !r1 || r0 == r1 || !r0->alive || !r1->alive)
            continue;
        ++_manifolds;
        // Fixes side a as the body with the smaller id. When that reverses Bullet's order, the
        // normal and the part indices below are swapped as well, so a stored normal points from b
        // into a.
        const bool swapped = r0->id > r1->id;
        BodyRecord* a = swapped ? r1 : r0;
        BodyRecord* b = swapped ? r0 : r1;
        const std::uint64_t key = KeyOf(*a, *b);
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet's normal lies on body1 and points at body0.
            const Vector3 normal = FromBt(point.m_normalWorldOnB);
            raw.push_back(RawPoint{key, a, b,
                Point{FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5)),
                    swapped ? -normal : normal, point.getDistance(), point.getAppliedImpulse(),
                    swapped ? point.m_index1 : point.m_index0, swapped ? point.m_index0 : point.m_index1}});
        }
    }
    // Brings together the points of a pair that are spread over several manifolds, as with the
    // wheels of one car. Being stable, it keeps the points of a pair in the order they were read,
    // which decides the first contact point in the report.
    std::stable_sort(raw.begin(), raw.end(), [](const RawPoint& l, const RawPoint& r) { return l.key < r.key; });

    // Each pass consumes one run of equal keys and copies it to a contiguous slice of _points,
    // described by the pair's first and count.
    for (std::size_t i = 0; i < raw.size();) {
        const RawPoint& head = raw[i];
        Pair pair{head.a, head.b,
            head.a->kind == BodyRecord::Kind::Trigger || head.b->kind == BodyRecord::Kind::Trigger, _points.size(), 0};
        // For contacts these two only decide the beginning: points 0.01 apart with no impulse
        // start nothing, yet keep alive a contact that has already begun.
        bool overlapping = false;
        bool pushed = false;
        int firstOverlap = -1;
        for (; i < raw.size() && raw[i].key == head.key; ++i) {
            const Point& r = raw[i].point;
            if (r.separation <= 0.0f && firstOverlap < 0)
                firstOverlap = static_cast<int>(pair.count);
            overlapping = overlapping || r.separation <= 0.0f;
            pushed = pushed || r.impulse > 0.0f;
            _points.push_back(r);
            ++pair.count;
        }
        const std::size_t pairIndex = _pairs.size();
        _pairs.push_back(pair);

        auto found = _states.find(head.key);
        // Triggers go by exact overlap; contacts begin when the shapes meet or
        // the solver pushed them apart, and last while the manifold keeps points,
        // so a body resting on the road does not flicker in and out.
        const bool begins = pair.trigger ? overlapping : (overlapping || pushed);
        const bool lasts = pair.trigger ? overlapping : true;
        // Holds the pair's index rather than its address, since _pairs may still grow and move.
        // The parts versions are noted so that delivery can tell whether a body's parts have
        // changed since.
        Event event{EventKind::Stay, pair.trigger, head.key, pairIndex, pair.a, pair.b, pair.a->partsVersion,
            pair.b->partsVersion, State{}};
        if (found != _states.end()) {
            if (!lasts)
                continue; // swept up as an exit below
            found->second.seen = _round;
            // A continuing trigger overlap only refreshes its stamp; there is no stay report for
            // it.
            if (!pair.trigger)
                _events.push_back(event);
            continue;
        }
        if (!begins)
            continue;
        // The first overlapping point names the colliders remembered for the pair; if the pair
        // began by impulse alone, its first point does.
        const Point& representative = _points[pair.first + static_cast<std::size_t>(std::max(firstOverlap, 0))];
        State state;
        state.trigger = pair.trigger;
        state.seen = _round;
        // Kept as handles because the exit may be reported many rounds later, when the objects,
        // colliders or bodies may be gone.
        state.objectA = MakeHandle(pair.a->object);
        state.objectB = MakeHandle(pair.b->object);
        state.colliderA = MakeHandle(PartCollider(*pair.a, representative.partA));
        state.colliderB = MakeHandle(PartCollider(*pair.b, representative.partB));
        state.rigidbodyA = MakeHandle(BodyOf(*pair.a));
        state.rigidbodyB = MakeHandle(BodyOf(*pair.b));
        _states.emplace(head.key, state);
        event.kind = EventKind::Enter;
        _events.push_back(event);
    }

    std::size_t firstExit = _events.size();
    _contactPairs = 0;
    _triggerPairs = 0;
    for (auto it = _states.begin(); it != _states.end();) {
        if (it->second.seen != _round) {
            // An exit has no pair or records to point at, so it carries the whole state, moved out
            // just before the entry is erased.
            _events.push_back(Event{
                EventKind::Exit, it->second.trigger, it->first, 0, nullptr, nullptr, 0, 0, std::move(it->second)});
            it = _states.erase(it);
            continue;
        }
        ++(it->second.trigger ? _triggerPairs : _contactPairs);
        ++it;
    }
    // Exits were queued in the order of the container walk; sorting by key puts them in id order,
    // like the events before them.
    std::sort(_events.begin() + static_cast<std::ptrdiff_t>(firstExit), _events.end(),
        [](const Event& l, const Event& r) { return l.key < r.key; });
}

// Ends every pair of this body silently: with the state erased no exit can follow. Queued events
// are flagged instead of removed, because Dispatch may be walking the list at that moment.
void ContactTracker::Forget(const BodyRecord& record)
{
    const auto involves = [&](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == record.id || static_cast<std::uint32_t>(key) == record.id;
    };
    std::erase_if(_states, [&](const auto& entry) { return involves(entry.first); });
    for (Event& event : _events) {
        if (involves(event.key))
            event.cancelled = true;
    }
}

// --- reporting -----------------------------------------------------------------------

void ContactTracker::Dispatch()
{
    // A callback that gets back here must not restart the walk or clear the events under it.
    if (_dispatching)
        return;
    _dispatching = true;
    // By index and re-checked per event: callbacks may end bodies (Forget
    // cancels their events) but never add events.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        if (!_events[i].cancelled)
            Deliver(_events[i]);
    }
    _events.clear();
    _dispatching = false;
}

void ContactTracker::Deliver(const Event& event)
{
    if (event.kind == EventKind::Exit) {
        if (event.trigger)
            DeliverTriggerExit(event);
        else
            DeliverExit(event);
        return;
    }
    if (event.trigger) {
        if (event.kind == EventKind::Enter)
            DeliverTrigger(event);
        return;
    }
    DeliverContact(event);
}

// Tells whether an enter or stay still matches the bodies it was collected from. Part indices
// refer to the parts list of that time, so a changed version would make them name other colliders.
// Exit events have null records and must not be passed in.
bool ContactTracker::Fresh(const Event& event) const
{
    return !event.cancelled && event.a->alive && event.b->alive && event.a->partsVersion == event.versionA
        && event.b->partsVersion == event.versionB;
}

// Notes which side was told of the beginning; the exit is later sent only to sides marked here.
void ContactTracker::MarkEntered(std::uint64_t key, bool sideA)
{
    if (auto found = _states.find(key); found != _states.end())
        (sideA ? found->second.enteredA : found->second.enteredB) = true;
}

// Fills the shared _collision as one side sees it. With a normal of (0, 1, 0) and an impulse of
// 250, side a gets that normal and the impulse (0, -250, 0); side b gets the normal (0, -1, 0) and
// (0, 250, 0).
void ContactTracker::BuildCollision(const Pair& pair, bool forA)
{
    const BodyRecord& self = forA ? *pair.a : *pair.b;
    const BodyRecord& other = forA ? *pair.b : *pair.a;
    _collision.contacts.clear();
    Vector3 impulseOnA;
    for (std::size_t i = pair.first; i < pair.first + pair.count; ++i) {
        const Point& point = _points[i];
        ContactPoint contact;
        contact.point = point.position;
        contact.normal = forA ? point.normal : -point.normal;
        contact.separation = point.separation;
        contact.impulse = point.impulse;
        contact.thisCollider = PartCollider(self, forA ? point.partA : point.partB);
        contact.otherCollider = PartCollider(other, forA ? point.partB : point.partA);
        _collision.contacts.push_back(contact);
        impulseOnA += point.normal * point.impulse;
    }
    // The report carries the push this side gave the other (see Collision).
    _collision.impulse = forA ? -impulseOnA : impulseOnA;
    // A body falling at -5 onto one at rest reads 0 - (-5) = 5.
    _collision.relativeVelocity = other.velocityBeforeSolve - self.velocityBeforeSolve;
    _collision.collider = _collision.contacts.empty() ? PartCollider(other, 0) : _collision.contacts[0].otherCollider;
    _collision.rigidbody = BodyOf(other);
    _collision.object = other.object;
}

void ContactTracker::DeliverContact(const Event& event)
{
    const Pair& pair = _pairs[event.pair];
    const bool enter = event.kind == EventKind::Enter;
    for (const bool forA : {true, false}) {
        // Checked before each side, since callbacks on side a may have ended or changed either
        // body. Side b then hears nothing and stays unmarked.
        if (!Fresh(event))
            return;
        const BodyRecord& self = forA ? *pair.a : *pair.b;
        const BodyRecord& other = forA ? *pair.b : *pair.a;
        if (!other.object || other.object->IsDestroyed())
            continue;
        BuildCollision(pair, forA);
        // Marked before the callbacks run, so a side whose own callback breaks the contact still
        // gets its exit.
        if (enter)
            MarkEntered(event.key, forA);
        ForEachReceiver(self, [&](Component& component) {
            if (enter)
                component.OnCollisionEnter(_collision);
            else
                component.OnCollisionStay(_collision);
        });
    }
}

void ContactTracker::DeliverExit(const Event& event)
{
    const State& state = event.state;
    for (const bool forA : {true, false}) {
        if (event.cancelled)
            return;
        Object* self = (forA ? state.objectA : state.objectB).Get();
        Object* other = (forA ? state.objectB : state.objectA).Get();
        // Both objects must still exist and this side must have heard the enter, so no exit
        // arrives without one.
        if (!self || !other || !(forA ? state.enteredA : state.enteredB))
            continue;
        _collision.contacts.clear();
        _collision.impulse = Vector3::Zero();
        _collision.relativeVelocity = Vector3::Zero();
        _collision.collider = (forA ? state.colliderB : state.colliderA).Get();
        _collision.rigidbody = (forA ? state.rigidbodyB : state.rigidbodyA).Get();
        _collision.object = other;
        ForEachComponent(self, [&](Component& component) { component.OnCollisionExit(_collision); });
    }
}

void ContactTracker::DeliverTrigger(const Event& event)
{
    const Pair& pair = _pairs[event.pair];
    const State* state = nullptr;
    if (auto found = _states.find(event.key); found != _states.end())
        state = &found->second;
    for (const bool forA : {true, false}) {
        // A missing state means the pair has ended, so the other side is not told of it.
        if (!Fresh(event) || !state)
            return;
        const BodyRecord& self = forA ? *pair.a : *pair.b;
        Collider* other = (forA ? state->colliderB : state->colliderA).Get();
        if (!other)
            continue;
        MarkEntered(event.key, forA);
        ForEachReceiver(self, [&](Component& component) { component.OnTriggerEnter(*other); });
        // A callback may have ended the pair (Forget drops the state).
        auto found = _states.find(event.key);
        // Looked up afresh because the old pointer may refer to an erased entry.
        state = found != _states.end() ? &found->second : nullptr;
    }
}

void ContactTracker::DeliverTriggerExit(const Event& event)
{
    const State& state = event.state;
    for (const bool forA : {true, false}) {
        if (event.cancelled)
            return;
        Object* self = (forA ? state.objectA : state.objectB).Get();
        Collider* other = (forA ? state.colliderB : state.colliderA).Get();
        if (!self || !other || !(forA ? state.enteredA : state.enteredB))
            continue;
        ForEachComponent(self, [&](Component& component) { component.OnTriggerExit(*other); });
        // The trigger's own body (if it rides on one) hears it too.
        Collider* own = (forA ? state.colliderA : state.colliderB).Get();
        // The body is asked of the collider now, because the state keeps a rigidbody only for
        // rigid records, not for triggers. The comparison with self prevents a second report when
        // trigger and body share an object.
        if (own && own->IsTrigger()) {
            if (Rigidbody* body = own->AttachedRigidbody(); body && body->GetObject() != self)
                ForEachComponent(body->GetObject(), [&](Component& component) { component.OnTriggerExit(*other); });
        }
    }
}

} // namespace Engine::detail
