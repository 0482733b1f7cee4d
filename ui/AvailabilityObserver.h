#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace CodeBase::UI {

// Tells whoever listens when its object is switched on and off (the reverse
// toggle follows the steering control so).
class AvailabilityObserver final : public Engine::Component {
public:
    Engine::Event<> Enabled;
    Engine::Event<> Disabled;

    void OnEnable() override { Enabled(); }
    void OnDisable() override { Disabled(); }
};

} // namespace CodeBase::UI
