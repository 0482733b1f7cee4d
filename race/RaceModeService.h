#pragma once

#include "race/IRaceModeService.h"

namespace CodeBase::Race {

class RaceModeService final : public IRaceModeService {
public:
    // The default mode is also the current one; it outlives the service.
    explicit RaceModeService(IRaceMode& defaultMode);

    IRaceMode& Current() const override { return *_current; }
    void Select(IRaceMode& mode) override;
    void SelectDefault() override { Select(_default); }

private:
    IRaceMode& _default;
    IRaceMode* _current;
};

} // namespace CodeBase::Race
