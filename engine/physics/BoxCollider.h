#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

// A box in the object's local space: `center` and full `size` in local units,
// so the object's scale stretches it. Negative sizes count as positive.
class BoxCollider : public Collider {
public:
    BoxCollider();
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3::Zero());

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; } // default (1, 1, 1)
    void SetSize(const Vector3& size);

private:
    Vector3 _center;
    Vector3 _size = Vector3::One();
};

} // namespace Engine
