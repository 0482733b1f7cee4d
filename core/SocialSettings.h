#pragma once

#include "core/LeaderboardKeys.h"

namespace CodeBase::StaticData {

// Authored at "StaticData/Social/Social Settings".
struct SocialSettings {
    LeaderboardKeys SecondaryLeaderboards;
    LeaderboardKeys PrimaryLeaderboards;
};

} // namespace CodeBase::StaticData
