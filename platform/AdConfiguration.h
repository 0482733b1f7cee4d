#pragma once

#include <memory>

#include "platform/PlatformFwd.h"

namespace CodeBase::Platform {

// What the A/B-testing start-up step hands the ad service: the strategy
// choice, which the ad service keeps for the run.
struct AdConfiguration {
    std::shared_ptr<AdStrategyChoice> StrategyChoice;
};

} // namespace CodeBase::Platform
