/*
 * Turns an object's pose and the stored lens settings into view and projection matrices, and maps
 * world points to viewport coordinates. The setters replace unusable lens values before the matrix
 * code divides by them. Matrices are rebuilt on each call, so a moved object or changed lens needs
 * no invalidation. Enabling and disabling add and remove the camera from the world's render
 * system, when there is one.
 */
#include "engine/render/Camera.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Camera::SetFieldOfView(float degrees)
{
    _fieldOfView = std::isfinite(degrees) ? std::clamp(degrees, 1.0f, 179.0f) : 60.0f;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane)
{
    // Near is settled first because far is tested against it: (5, 2) gives near 5 and far 6.
    _near = std::isfinite(nearPlane) && nearPlane > 0.0f ? nearPlane : 0.01f;
    _far = std::isfinite(farPlane) && farPlane > _near ? farPlane : _near + 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform& transform = GetObject()->GetTransform();
    // Unit scale keeps the object's own scale out of the view.
    return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::PerspectiveMatrix(float fovDegrees, float aspect, float nearPlane, float farPlane)
{
    // GL's usual perspective for a camera looking down -Z, times a Z flip, so a
    // camera looking down +Z (our left-handed camera space) maps depth near..far
    // to -1..1.
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float a = aspect > 0.0f ? aspect : 1.0f;
    Matrix4x4 p;
    p.m[0] = f / a;
    p.m[5] = f;
    // With near 1 and far 100, depth 1 gives (101 - 200) / 99 = -1, and depth 100 gives 9900 / 99
    // = 100, which the divide by w = 100 turns into 1.
    p.m[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
    p.m[11] = 1.0f;
    p.m[14] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return p;
}

Matrix4x4 Camera::OrthographicMatrix(float halfHeight, float aspect, float nearPlane, float farPlane)
{
    const float a = aspect > 0.0f ? aspect : 1.0f;
    Matrix4x4 p;
    p.m[0] = 1.0f / (halfHeight * a);
    p.m[5] = 1.0f / halfHeight;
    p.m[10] = 2.0f / (farPlane - nearPlane);
    p.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    p.m[15] = 1.0f;
    return p;
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const
{
    const float farPlane = std::max(_far, _sceneryViewDistance);
    return _orthographic ? OrthographicMatrix(_orthographicSize, aspect, _near, farPlane)
                         : PerspectiveMatrix(_fieldOfView, aspect, _near, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world, float aspect) const
{
    const Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Matrix4x4 projection = ProjectionMatrix(aspect);
    const float* m = projection.m;
    const float cx = m[0] * local.x + m[8] * local.z + m[12];
    const float cy = m[5] * local.y + m[9] * local.z + m[13];
    const float cw = m[3] * local.x + m[7] * local.y + m[11] * local.z + m[15];
    // The sign of w is kept, so x and y come out mirrored for points behind a perspective camera;
    // check z first.
    const float w = std::fabs(cw) > 1e-12f ? cw : 1e-12f;
    return Vector3{(cx / w) * 0.5f + 0.5f, (cy / w) * 0.5f + 0.5f, local.z};
}

void Camera::OnEnable()
{
    if (auto* system = GetWorld().GetSubsystem<RenderSystem>())
        system->Register(*this);
}

void Camera::OnDisable()
{
    if (auto* system = GetWorld().GetSubsystem<RenderSystem>())
        system->Unregister(*this);
}

} // namespace Engine
