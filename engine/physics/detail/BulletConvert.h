#pragma once

// Conversions between the engine's math types and Bullet's. Both use the same
// component formulas (Hamilton quaternions, v' = q v q*), so a left-handed
// world passes through unchanged: Bullet never assumes a handedness.

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine::detail {

inline btVector3 ToBt(const Vector3& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quaternion& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

inline Vector3 FromBt(const btVector3& v)
{
    return Vector3(v.x(), v.y(), v.z());
}
inline Quaternion FromBt(const btQuaternion& q)
{
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}

} // namespace Engine::detail
