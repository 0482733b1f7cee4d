#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere in the object's local space. The object's largest scale axis
// scales the radius (a sphere stays a sphere).
class SphereCollider : public Collider {
public:
    SphereCollider();
    explicit SphereCollider(float radius, const Vector3& center = Vector3::Zero());

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; } // default 0.5 m
    void SetRadius(float radius);

private:
    Vector3 _center;
    float _radius = 0.5f;
};

} // namespace Engine
