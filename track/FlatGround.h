#pragma once

#include "engine/physics/MeshCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/SplineMeshGenerator.h"

namespace CodeBase::Logic::Track {

// Scenery ground laid once from a spline outline: an apron beside a start
// grid, a quay, a platform a car may land on. When it comes into the scene
// (Awake) it builds its surface generator, gives the mesh collider (if any)
// the mesh the generator drew, then removes the spline on its own object and
// the generator, so the ground stays as built and never follows a spline
// again. Set both references before the object wakes (a template sets them
// as it builds the ground).
class FlatGround : public Engine::Component {
public:
    FlatGround() = default;

    // The generator that lays the ground (found below the ground's object).
    void SetSurface(Engine::SplineMeshGenerator* surface) { _surface = Engine::MakeHandle(surface); }
    // Optional: the collider that gets the ground's mesh.
    void SetCollider(Engine::MeshCollider* collider) { _collider = Engine::MakeHandle(collider); }
    Engine::SplineMeshGenerator* Surface() const { return _surface.Get(); }
    Engine::MeshCollider* Collider() const { return _collider.Get(); }

    void Awake() override;

private:
    Engine::Handle<Engine::SplineMeshGenerator> _surface;
    Engine::Handle<Engine::MeshCollider> _collider;
};

} // namespace CodeBase::Logic::Track
