#pragma once

#include <array>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {

// A bare Bullet world set up exactly as PhysicsWorld sets up its own (solver,
// broad phase, friction, sleeping off, the track's seam smoothing, rays that
// skip the backs of triangles), driven without any components, transforms or
// reports. It exists so that bench/PhysicsBench.cpp can measure
// what our layer costs on top of Bullet's own step; game code has no use for it.
class PhysicsBaseline {
public:
    // The game's car body: a box on top of four wheel spheres (metres, kg).
    struct CarShape {
        Vector3 boxSize{2.0f, 0.6f, 4.0f};
        Vector3 boxCenter{0.0f, 0.6f, 0.0f};
        float wheelRadius = 0.35f;
        std::array<Vector3, 4> wheels{
            {{-0.9f, 0.35f, 1.4f}, {0.9f, 0.35f, 1.4f}, {-0.9f, 0.35f, -1.4f}, {0.9f, 0.35f, -1.4f}}};
        float mass = 50.0f;
        // Diagonal inertia (kg m^2); zero lets Bullet estimate it from the
        // compound's bounding box. Pass Rigidbody::InertiaTensor() to match.
        Vector3 inertia;
    };

    // The track: a static triangle mesh at the origin.
    explicit PhysicsBaseline(const Mesh& track);
    ~PhysicsBaseline();
    PhysicsBaseline(const PhysicsBaseline&) = delete;
    PhysicsBaseline& operator=(const PhysicsBaseline&) = delete;

    // Returns the car's index.
    int AddCar(const CarShape& shape, const Vector3& position);
    Vector3 Position(int car) const;
    Vector3 Velocity(int car) const;
    void SetVelocity(int car, const Vector3& velocity);
    // A ray straight down from `height` above the car, `length` long, against
    // the track only; true when it hits.
    bool GroundRay(int car, float height, float length) const;
    // Pairs of bodies touching after the last step.
    int ContactPairs() const;
    // Narrow-phase manifolds holding contact points after the last step.
    int Manifolds() const;
    void Step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
