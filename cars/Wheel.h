#pragma once

#include <memory>

#include "cars/Rims.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"

namespace CodeBase::Cars::Core {

// One wheel of a four-wheeled model: a part that spins (rotator), a container
// holding the rims, and its axle flag. Positions are local to the wheel's
// parent (the axle), in metres; the model's x runs to the right.
class Wheel : public Engine::Component {
public:
    static constexpr float FrontWheelRotationSpeedScale = 0.5f;

    // --- authored ------------------------------------------------------------------
    bool FrontWheel = false;
    void SetParts(Engine::Object* rotator, Engine::Object* container, Rims* rims);
    // How to build another wheel like this one (used to mirror it to the right side).
    void SetSource(std::shared_ptr<const Engine::Template> source) { _source = std::move(source); }
    const std::shared_ptr<const Engine::Template>& Source() const { return _source; }

    // --- read-outs -------------------------------------------------------------------
    Engine::Vector3 LocalPosition() const;
    Engine::Vector3 Position() const;
    bool IsRight() const { return LocalPosition().x > 0.0f; }
    Rims* MountedRims() const { return _rims.Get(); }
    Engine::Object* Rotator() const { return _rotator.Get(); }
    Engine::Object* Container() const { return _container.Get(); }
    const Engine::Vector3& DefaultPosition() const { return _defaultPosition; }

    // --- rims ---------------------------------------------------------------------------
    // Replaces the mounted rims by a new instance of the template.
    void SetRims(const Engine::Template& rimPrefab);
    void SetRimsColor(const Engine::Color& color);
    void OptimizeRims();
    // The rims' brake part moves to the wheel itself: it steers but does not spin.
    void SetupBrakes();

    // --- placement and motion -------------------------------------------------------------
    // Makes this wheel the right-hand twin of a left wheel.
    void SetupRightSide(const Engine::Vector3& localPosition);
    Engine::Vector3 GetMirroredPosition() const;
    // Moves the wheel outward by offset from its first recorded position, so
    // repeated offsets replace each other instead of adding up.
    void ApplyOffset(float offset);
    // rotationSpeed and steeringAngle in degrees (Euler): a front wheel is
    // yawed to the steering and spins at half the given rate.
    void Rotate(Engine::Vector3 rotationSpeed, const Engine::Vector3& steeringAngle);

private:
    Engine::Handle<Engine::Object> _rotator;
    Engine::Handle<Engine::Object> _container;
    Engine::Handle<Rims> _rims;
    Engine::Vector3 _defaultPosition;
    std::shared_ptr<const Engine::Template> _source;
};

} // namespace CodeBase::Cars::Core
