#pragma once

#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// A track-part component that takes part in a stage run without being a
// goal: begun before the goals, ended when the run ends.
class ITrialStageFeature {
public:
    virtual ~ITrialStageFeature() = default;
    virtual void Begin(const TrialContext& context) = 0;
    virtual void End() = 0;
};

} // namespace CodeBase::Trials
