#pragma once

#include "race/RaceModeRules.h"

namespace CodeBase::Race {

// A race mode (campaign, online quick match, trial): its rules and what it
// does with a race's result.
class IRaceMode {
public:
    virtual ~IRaceMode() = default;
    virtual const RaceModeRules& Rules() const = 0;
    virtual void ApplyRaceResults(bool levelCompleted) = 0;
    virtual void ShowResultScreen() = 0;
    virtual void ShowFailScreen() = 0;
    // The mode stops being current.
    virtual void Exit() = 0;
};

} // namespace CodeBase::Race
