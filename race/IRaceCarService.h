#pragma once

#include "core/CarData.h"
#include "core/CarModelId.h"
#include "core/IService.h"

namespace CodeBase::Race {

// Which car a race uses: the player's current car, or a car lent for a trial
// stage while one is lent.
class IRaceCarService : public Infrastructure::Services::IService {
public:
    virtual Data::CarModelId ModelId() const = 0;
    virtual Data::CarData& Data() = 0;
    // Races use `car` until ReturnOwn.
    virtual void Lend(const Data::CarData& car) = 0;
    virtual void ReturnOwn() = 0;
};

} // namespace CodeBase::Race
