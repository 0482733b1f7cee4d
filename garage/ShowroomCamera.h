#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace CodeBase::Garage {

// The showroom's own camera: drawn after the race view (a higher depth) over
// a clear backdrop, seeing only the showroom's layer, so the garage needs no
// change to the race behind it. It draws only while the showroom is shown.
class ShowroomCamera final : public Engine::Component {
public:
    // Authored.
    float FieldOfView = 34.0f; // degrees, vertical
    float Depth = 5.0f;
    Engine::Color BackgroundColor{0.04f, 0.08f, 0.19f, 1.0f};
    int CullingLayer = 8;

    void Awake() override;
};

} // namespace CodeBase::Garage
