#pragma once

#include <string>
#include <vector>

namespace CodeBase::StaticData {

// Interstitial pacing of a strategy; kept with the authored data, read by no
// behaviour (the game shows no interstitials).
struct InterstitialStep {
    int FromLevel = 1;
    int RacesPerAd = 1;
};

// One ad strategy: the reward gates and button delays of the result and gift
// screens. Its Id is also the group that prefixes placement names.
struct AdStrategy {
    std::string Id;
    std::vector<InterstitialStep> InterstitialSteps; // read by no behaviour
    int InterstitialCooldown = 30; // seconds; read by no behaviour
    int MultiplierFromLevel = 1; // lowest level offering the doubled-coins video
    int GiftProgressFromLevel = 1; // lowest level offering the extra-progress video
    int NoThanksRewardDelay = 2; // seconds before the win screen's plain claim shows
    int NoThanksProgressionDelay = 2; // seconds before the gift screen's back control shows (reward offered)
    float NoRewardProgressionDelay = 0.7f; // the same without a reward offered
};

} // namespace CodeBase::StaticData
