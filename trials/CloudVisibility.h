#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/FrustumPlanes.h"
#include "trials/CloudPart.h"

namespace CodeBase::Logic::Trials {

// Which clouds of a layer the main camera sees, far to near. A field's clouds
// repeat every AreaSize metres around the camera (placed as the cloud shader
// places them); with no area they stay where the layer put them. A cloud is
// seen when it lies nearer than FadeEnd across the ground and its bounding
// sphere is not wholly behind a frustum plane. Equal distances keep no
// particular order.
class CloudVisibility {
public:
    // Every cloud starts visible, in index order.
    explicit CloudVisibility(std::vector<CloudPart> parts);

    void SetFadeEnd(float fadeEnd) { _fadeEnd = fadeEnd; }
    void SetAreaSize(float areaSize) { _areaSize = areaSize; }
    void SetDrift(Engine::Vector2 drift) { _drift = drift; }

    // Recomputes the visible list for the layer's placement (local -> world)
    // and the camera. True when the list's length or order changed.
    bool Refresh(const Engine::Matrix4x4& localToWorld, const Engine::FrustumPlanes& frustum,
        const Engine::Vector3& cameraPosition);

    const std::vector<int>& Visible() const { return _visible; }
    // The world centre of cloud `index` as the last refresh placed it.
    Engine::Vector3 WorldCenter(int index, const Engine::Matrix4x4& localToWorld, const Engine::Vector3& cameraPosition) const;

private:
    std::vector<CloudPart> _parts;
    std::vector<float> _distances;
    std::vector<int> _visible;
    std::vector<int> _previous;
    float _fadeEnd = 0.0f;
    float _areaSize = 0.0f;
    Engine::Vector2 _drift{0.0f, 0.0f};
};

} // namespace CodeBase::Logic::Trials
