#pragma once

#include "cars/CarController.h"
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// The attacking side of a car: turns this car's contacts with other cars
// into damage points and, above a threshold, blows the other car up. Only
// cars that report their contacts attack (the player's car; remote copies
// have attacks switched off but still mark what they touch).
//
// Points: the contact's impulse (N s), times 4 during a trick turn, times 4
// again for a side contact (a contact normal at least 60 degrees off the
// other car's forward). Landing on a car from above needs more than 1000 and
// throws this car up again; anything else needs more than 4700.
class Eliminator : public Engine::Component {
public:
    static constexpr int PointsToExplode = 4700;
    static constexpr int RoofJumpPoints = 1000;
    static constexpr float TrickFactor = 4.0f;
    static constexpr float SideFactor = 4.0f;
    static constexpr float RoofJumpSpeed = 18.0f; // m/s up
    static constexpr float RoofJumpTorque = 80.0f;

    void SetOffensive(bool offensive) { _offensive = offensive; }
    bool IsOffensive() const { return _offensive; }
    // The car's velocity at the latest physics step (m/s).
    const Engine::Vector3& LastVelocity() const { return _lastVelocity; }

    // The damage points of a contact (for tests and tuning).
    float PointsFor(const Engine::Collision& collision, float impulseMagnitude) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void OnCollided(const Engine::Collision& collision, float impulseMagnitude);

    Engine::Handle<CarController> _carController;
    Engine::Handle<Engine::Rigidbody> _rigidbody;
    Engine::Vector3 _lastVelocity;
    bool _offensive = true;
    Engine::Subscription _collided;
};

} // namespace CodeBase::Cars::Core
