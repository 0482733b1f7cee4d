#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

// One body kit of a model (0 is the stock body). Its offsets push the wheels
// outward from the car's centre line, metres per axle, to fill wider arches.
class CarBodyKit : public Engine::Component {
public:
    float FrontWheelOffset = 0.0f;
    float RearWheelOffset = 0.0f;

    void Show() { GetObject()->SetActive(true); }
    void Hide() { GetObject()->SetActive(false); }
};

} // namespace CodeBase::Cars::Core
