#pragma once

#include "core/SpoilerId.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

// A spoiler that can be mounted on a model. Model-specific stock spoilers
// have ids from 100 up; the shop's (and the generic Stock one) are below.
class CarSpoiler : public Engine::Component {
public:
    Data::SpoilerId Id = Data::SpoilerId::Undefined;

    bool IsStock() const { return static_cast<int>(Id) >= 100; }
    void Show() { GetObject()->SetActive(true); }
    void Hide() { GetObject()->SetActive(false); }
};

} // namespace CodeBase::Cars::Core
