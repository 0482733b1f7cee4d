#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "platform/PlatformFwd.h"
#include "ui/UIFwd.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// The car list's offer of 300 coins for a rewarded video. Clickable while a
// video is available; one reward per video, however often it is tapped.
class GetCoinsButton final : public UI::UiButton {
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
    void OnDisable() override { _availability.Reset(); }
    void OnDestroy() override;
    bool IsInteractable() const;

protected:
    void OnButtonClick() override;

private:
    void UpdateRewardLabel();
    void OnRewardedComplete();
    void SetInteractable(bool interactable);

    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    Platform::IAdService* _adService = nullptr;
    std::function<void()> _updateBuyButtonState;
    Services::Localization::ILocalizationService* _localization = nullptr;
    UI::IFxService* _fx = nullptr;
    // A video is showing: taps are ignored until it pays or the next
    // availability news comes.
    bool _waitingForReward = false;
    Engine::Subscription _languageChanged;
    Engine::Subscription _availability;
};

} // namespace CodeBase::Garage
