#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Race {

// The coin pick-up effect of the race.
class ICoinFx {
public:
    virtual ~ICoinFx() = default;
    virtual void CollectCoin(const Engine::Vector3& position) = 0;
};

} // namespace CodeBase::Race
