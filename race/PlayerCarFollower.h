#pragma once

#include "cars/CarController.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/WorldManager.h"

namespace CodeBase::Race {

// Keeps the chase camera's two anchor nodes on the player's car, once when
// a race is built (the race world's WorldInitialized) and every physics step:
// `_origin` takes the car's position and rotation; `_target` the car's
// position and a rotation of the car's own pitch and roll with the drift
// angle as heading, so the chase camera swings with the drift rather than
// with the car's nose. Nothing moves without a target car (or after it is
// destroyed).
class PlayerCarFollower final : public Engine::Component {
public:
    void SetTarget(Cars::Core::CarController* car);
    Cars::Core::CarController* Target() const { return _targetCar.Get(); }

    // Puts the anchors on the car now.
    void Sync();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Authored: the race world, and the two anchor nodes.
    Engine::Handle<WorldManager> _world;
    Engine::Handle<Engine::Object> _target;
    Engine::Handle<Engine::Object> _origin;

private:
    Engine::Handle<Cars::Core::CarController> _targetCar;
    Engine::Subscription _worldInitialized;
};

} // namespace CodeBase::Race
