#pragma once

#include <string>
#include <vector>

#include "core/AdUnits.h"

namespace CodeBase::StaticData {

// The application id of one mediated ad network; configuration the game code
// does not read.
struct AdNetworkKey {
    std::string Network;
    std::string AppId;
};

// The advertising-mediation settings: the ad units per platform (two mobile
// platforms and one for tests) and the mediated networks' keys.
struct MediationSettings {
    std::string AppKey; // the mediation service's application key
    CodeBase::StaticData::AdUnits PrimaryPlatform;
    CodeBase::StaticData::AdUnits SecondaryPlatform;
    CodeBase::StaticData::AdUnits Test;
    std::vector<AdNetworkKey> Networks;

    // The set the game uses: the primary platform's.
    const CodeBase::StaticData::AdUnits& AdUnits() const { return PrimaryPlatform; }
};

} // namespace CodeBase::StaticData
