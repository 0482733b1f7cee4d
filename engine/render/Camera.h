#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cmath>
#include <cstdint>

namespace Engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };
// Asked of the camera by scenery (the depth water); our renderer keeps no depth
// texture, so the flag is stored and reported only.
enum class DepthTextureMode { None, Depth };

// A camera on its object: it looks along the object's +Z (forward) with +Y up.
// Every enabled camera draws each frame, in order of Depth() (lowest first).
// The render system's main camera is the first enabled one tagged
// "MainCamera", else the first enabled one.
//
// The world is left-handed; GL clip space is right-handed. The projection
// flips Z, so what the camera sees is not mirrored and triangles facing along
// (q - p) x (r - p) towards the camera are the front faces.
class Camera final : public Component {
public:
    // --- lens ------------------------------------------------------------------
    // Vertical field of view in degrees (perspective), clamped to 1..179.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // Clip planes in metres from the camera; far is kept beyond near.
    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);
    // Scenery that must be seen further than the camera rig's lens reaches (a
    // sky track's distant clouds and ground, kilometres away) asks for a view
    // distance here; the far plane drawn with is the larger of the two. 0: none.
    float SceneryViewDistance() const { return _sceneryViewDistance; }
    void SetSceneryViewDistance(float metres) { _sceneryViewDistance = std::isfinite(metres) && metres > 0.0f ? metres : 0.0f; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the view's height in metres (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight > 0.0f ? halfHeight : 0.01f; }

    // --- frame -------------------------------------------------------------------
    // The sky: the colour the frame is cleared to.
    const Color& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Objects whose layer bit is clear are not drawn by this camera.
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    DepthTextureMode GetDepthTextureMode() const { return _depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { _depthTextureMode = mode; }

    // --- matrices and conversions ------------------------------------------------
    // World -> camera space (camera at the origin looking along +Z).
    Matrix4x4 WorldToCameraMatrix() const;
    // Camera space -> GL clip space for a frame of this aspect (width / height).
    Matrix4x4 ProjectionMatrix(float aspect) const;
    // A world point in viewport coordinates: x, y 0..1 from the bottom-left of
    // the frame, z the distance in metres in front of the camera (negative behind).
    Vector3 WorldToViewportPoint(const Vector3& world, float aspect) const;

    // The projections themselves, left-handed camera space to GL clip space.
    static Matrix4x4 PerspectiveMatrix(float fovDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 OrthographicMatrix(float halfHeight, float aspect, float nearPlane, float farPlane);

    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _sceneryViewDistance = 0.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    Color _background{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    float _depth = 0.0f;
    std::uint32_t _cullingMask = 0xffffffffu;
    DepthTextureMode _depthTextureMode = DepthTextureMode::None;
};

} // namespace Engine
