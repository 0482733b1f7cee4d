#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Event.h"

namespace CodeBase::Platform {

// The advertising back end behind the ad policy: rewarded videos only.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    // Prepares the ad units; onComplete is called once they are created and
    // loading.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // onReward when the player earned the reward, onClose when the video is
    // gone (also after a failure to display).
    virtual void ShowRewardedVideo(
        std::string_view placement, std::function<void()> onReward, std::function<void()> onClose)
        = 0;

    Engine::Event<bool> RewardedVideoAvailabilityChanged;
};

} // namespace CodeBase::Platform
