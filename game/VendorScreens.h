#pragma once

#include "core/CoreFwd.h"
#include "game/GameFwd.h"

namespace CodeBase::Infrastructure {

// The vendor services' own screens, drawn where the real vendors show them:
// the local ad network's rewarded-video player, the consent platform's form,
// the store's review card and the game services' leaderboard view. Each is
// made once at start-up at the top of the scene, kept across scene loads,
// and shows itself only while its vendor shows something (in a headless run
// they are laid out and drawn by nobody).
class VendorScreens {
public:
    static void Build(AssetManagement::IAssetProvider& assets, GamePlatform& platform,
        CodeBase::Services::Localization::ILocalizationService& localization,
        const StaticData::LeaderboardKeys& leaderboards);
};

} // namespace CodeBase::Infrastructure
