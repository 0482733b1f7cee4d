#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/SpriteAsset.h"
#include "race/RaceFwd.h"

namespace CodeBase::UI {

// The steering control's look for the race car: a steering wheel for a car,
// a handlebar for a motorbike (drawn larger, as it is wider than tall).
class SteeringWheelSkin final : public Engine::Component {
public:
    static constexpr float BikeSteeringSize = 520.0f;
    static constexpr float CarWheelSize = 380.0f;

    // Authored sprites.
    Engine::SpritePtr _carWheel;
    Engine::SpritePtr _bikeSteering;

    void Construct(Race::IRaceCarService& raceCar);
    bool Initialized() const { return _raceCar != nullptr; }

    void OnEnable() override { Apply(); }

private:
    void Apply();

    Race::IRaceCarService* _raceCar = nullptr;
};

} // namespace CodeBase::UI
