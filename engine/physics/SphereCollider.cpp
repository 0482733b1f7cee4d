/*
 * Keeps a sphere's centre and radius; the constructors only fill the fields, while each setter
 * stores its value before calling ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

namespace Engine {

SphereCollider::SphereCollider()
    : Collider(Kind::Sphere)
{
}

SphereCollider::SphereCollider(float radius, const Vector3& center)
    : Collider(Kind::Sphere)
    , _center(center)
    , _radius(radius)
{
}

void SphereCollider::SetCenter(const Vector3& center)
{
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    _radius = radius;
    ShapeChanged();
}

} // namespace Engine
