#pragma once

#include "core/IService.h"
#include "race/IRaceMode.h"

namespace CodeBase::Race {

// The current race mode; the campaign unless another was selected.
class IRaceModeService : public Infrastructure::Services::IService {
public:
    virtual IRaceMode& Current() const = 0;
    // Exits the current mode, then makes `mode` current. `mode` must outlive
    // its time as the current mode.
    virtual void Select(IRaceMode& mode) = 0;
    // The same with the default (campaign) mode.
    virtual void SelectDefault() = 0;
};

} // namespace CodeBase::Race
