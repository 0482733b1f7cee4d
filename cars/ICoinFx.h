#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Cars::Core {

// The race's coin pick-up particles, played at a world position (the race's
// effect controller implements it).
class ICoinFx {
public:
    virtual ~ICoinFx() = default;
    virtual void CollectCoin(const Engine::Vector3& position) = 0;
};

} // namespace CodeBase::Cars::Core
