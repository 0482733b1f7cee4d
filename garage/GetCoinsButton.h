#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "garage/RewardedVideoButton.h"
#include "platform/PlatformFwd.h"
#include "ui/UIFwd.h"

namespace CodeBase::Garage {

// The car list's offer of 300 coins for a rewarded video. Clickable while a
// video is available; one reward per video, however often it is tapped.
class GetCoinsButton final : public RewardedVideoButton {
public:
    static constexpr const char* RVPlacement = "Shop_Money";
    static constexpr int CoinsReward = 300;

    Engine::Handle<Engine::Text> _rewardLabel; // authored

    void Construct(Services::PersistentProgress::IPersistentProgressService& progressService,
        Platform::IAdService& adService, std::function<void()> updateBuyButtonState,
        Services::Localization::ILocalizationService& localization);
    // The coin burst towards the coins counter, once it flies.
    void BindFx(UI::IFxService* fx) { _fx = fx; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdateRewardLabel();
    void OnRewardedComplete(Platform::IAdService& adService);

    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    std::function<void()> _updateBuyButtonState;
    Services::Localization::ILocalizationService* _localization = nullptr;
    UI::IFxService* _fx = nullptr;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Garage
