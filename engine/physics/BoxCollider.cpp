/*
 * Stores the box's centre and size, and has each setter call ShapeChanged after the new value is
 * in place.
 */
#include "engine/physics/BoxCollider.h"

namespace Engine {

BoxCollider::BoxCollider()
    : Collider(Kind::Box)
{
}

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center)
    : Collider(Kind::Box)
    , _center(center)
    , _size(size)
{
}

void BoxCollider::SetCenter(const Vector3& center)
{
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size)
{
    _size = size;
    ShapeChanged();
}

} // namespace Engine
