#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

// A motorbike's handlebar: turns its container about the up axis by the
// steering, up to 30 degrees each way.
class BikeSteering : public Engine::Component {
public:
    static constexpr float MaxAngle = 30.0f; // degrees

    void SetContainer(Engine::Object* container) { _container = Engine::MakeHandle(container); }
    Engine::Object* Container() const { return _container.Get(); }

    // steering -1..1: the handlebar's local yaw becomes steering * 30 degrees.
    void Rotate(float steering);

private:
    Engine::Handle<Engine::Object> _container;
};

} // namespace CodeBase::Cars::Core
