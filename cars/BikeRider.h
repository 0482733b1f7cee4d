#pragma once

#include "cars/IBikeRider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

// The rider figure: showing and hiding it (de)activates its own object.
class BikeRider final : public Engine::Component, public IBikeRider {
public:
    void Show() override { GetObject()->SetActive(true); }
    void Hide() override { GetObject()->SetActive(false); }
};

} // namespace CodeBase::Cars::Core
