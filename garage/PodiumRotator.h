#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace CodeBase::Garage {

// Turns the showroom's podium: slowly by itself while the component is
// enabled, and by the finger on a drag. Only the yaw changes; the first turn
// replaces the podium's authored rotation with _platformAngles.
class PodiumRotator final : public Engine::Component {
public:
    static constexpr float AutoRotationSpeed = 0.35f; // degrees per rendered frame
    static constexpr float DeltaRotationMultiplier = 70.0f; // degrees per inch of drag

    Engine::Vector3 _platformAngles{0.0f, 0.0f, 0.0f}; // degrees, local

    void Update() override;
    void ToggleAutoRotation() { SetEnabled(!Enabled()); }
    void DisableAutoRotation() { SetEnabled(false); }
    void EnableAutoRotation() { SetEnabled(true); }
    // deltaInches: the horizontal drag since the last step, in inches.
    void Rotate(float deltaInches);

private:
    void Apply();
};

} // namespace CodeBase::Garage
