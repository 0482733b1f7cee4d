#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Trial.h"

namespace CodeBase::Trials {

// Authored at "StaticData/Trials/TrialsCatalog": the trials in display order
// and the campaign level that opens them. The record may be absent from a
// build; the game then has no trials.
struct TrialsCatalog {
    static constexpr int DefaultUnlockLevel = 11;
    // Older data wrote the unlock level under this name; it is read as well.
    static constexpr std::string_view LegacyUnlockField = "_unlockAfterRaces";

    int _unlockLevel = DefaultUnlockLevel;
    std::vector<Trial> _trials;

    int UnlockLevel() const { return _unlockLevel; }
    const std::vector<Trial>& Trials() const { return _trials; }
    // The first trial with that id (exact comparison), or null.
    const Trial* TrialFor(std::string_view trialId) const;
};

} // namespace CodeBase::Trials
