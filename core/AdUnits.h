#pragma once

#include <string>

namespace CodeBase::StaticData {

// The ad unit ids of one platform in the advertising-mediation service. Only
// the rewarded video is used; the game shows no banners or interstitials.
struct AdUnits {
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardedVideoId;
};

} // namespace CodeBase::StaticData
