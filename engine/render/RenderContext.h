#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderFwd.h"

#include <vector>

namespace Engine {

// What a renderer learns about the camera it is drawn for. Custom renderers
// (particles, trails, world-space text) use it to face the camera.
struct RenderContext {
    const Camera* camera = nullptr;
    Vector3 cameraPosition;
    Quaternion cameraRotation = Quaternion::Identity();
    Matrix4x4 view; // world -> camera
    Matrix4x4 viewProjection; // world -> clip
    float time = 0.0f; // game seconds
    float aspect = 1.0f; // width / height of the frame

    Vector3 CameraForward() const { return cameraRotation * Vector3::Forward(); }
    Vector3 CameraUp() const { return cameraRotation * Vector3::Up(); }
    Vector3 CameraRight() const { return cameraRotation * Vector3::Right(); }
    // The rotation of a billboard that faces the camera squarely (its +Z away
    // from the viewer, as the camera's own): world-space text and sprites use it.
    Quaternion BillboardRotation() const { return cameraRotation; }

    // False when a world-space box lies wholly outside the view frustum.
    bool Visible(const Bounds& worldBounds) const;
};

// One queued draw with what the render system sorts it by.
struct DrawItem {
    DrawCall call;
    int queue = 2000;
    int sortingOrder = 0;
    float distance = 0.0f; // from the camera, metres; transparent draws go far to near
};

using DrawList = std::vector<DrawItem>;

} // namespace Engine
