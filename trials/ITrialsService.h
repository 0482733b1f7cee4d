#pragma once

#include "core/IService.h"
#include "core/TrialsCatalog.h"

namespace CodeBase::Trials {

// The trials: catalogue, progression, results and reward claims. What the
// game asks of it so far is the catalogue; progression comes with the
// trials service proper.
class ITrialsService : public Infrastructure::Services::IService {
public:
    // Null when the build holds no trials catalogue.
    virtual const TrialsCatalog* Catalog() const = 0;
};

} // namespace CodeBase::Trials
