#pragma once

#include <memory>

namespace CodeBase::Platform {

class AdStrategyChoice;

// What the A/B-testing start-up step hands the ad service: the strategy
// choice, which the ad service keeps for the run.
struct AdConfiguration {
    std::shared_ptr<AdStrategyChoice> StrategyChoice;
};

} // namespace CodeBase::Platform
