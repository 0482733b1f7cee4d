#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "core/Gift.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/BackToMenuButton.h"
#include "garage/GarageFwd.h"
#include "garage/GiftProgressBar.h"
#include "garage/RewardedVideoButton.h"
#include "platform/PlatformFwd.h"
#include "ui/IScreenState.h"

namespace CodeBase::Garage {

// The screen after a won race while a gift car is still locked: the gift
// car being earned, its meter filling by one step, and then the claim video
// (meter full), the extra-progress video (when the ad policy offers it) and
// the way back to the next race.
//
// Sequence in game time from Enter: the screen fades in from 0.5 s to 1 s;
// the meter then gains its step and the bar climbs; once it settles the
// gift is received (meter full) or the record saved, the offers appear and
// the back button follows after the ad policy's delay.
class GiftScreen final : public Engine::Component, public UI::IScreenState {
public:
    static constexpr float FadeDuration = 0.5f; // seconds
    static constexpr float FadeDelay = 0.5f; // seconds
    static constexpr const char* ClaimPlacement = "Unlock_Skin";
    static constexpr const char* ExtraProgressPlacement = "Skin_Progression";

    // Authored.
    Engine::Handle<Engine::CanvasGroup> _group;
    Engine::Handle<Engine::Text> _carCategoryText;
    Engine::Handle<Engine::Image> _headerBackground;
    Engine::Handle<Engine::Image> _carIcon;
    Engine::Handle<GiftProgressBar> _progressBar;
    Engine::Handle<BackToMenuButton> _backToMenuButton;
    Engine::Handle<RewardedVideoButton> _extraProgressButton;
    Engine::Handle<Engine::Text> _extraProgressText;
    Engine::Handle<RewardedVideoButton> _claimGiftButton;
    Engine::Handle<Engine::Object> _raysFx;

    // `backToGame` runs after the back button's race-end step; `claimed`
    // after the claimed car was added (straight on to the next race).
    void Construct(IGiftProgressService& giftProgress, Platform::IAdService& adService,
        const Services::StaticData::IStaticDataService& staticData,
        Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets, std::function<void()> backToGame,
        std::function<void()> claimed);

    void Enter() override;
    void Exit() override;
    void Update() override;
    void OnDestroy() override
    {
        _languageChanged.Reset();
        _availability.Reset();
    }

    bool IsShown() const;
    // The back button's wait, seconds of game time (negative: not waiting).
    float BackButtonWait() const { return _backButtonWait; }

private:
    void ShowGift();
    void UpdateRewardText();
    void OnFadeComplete();
    void OnProgressUpdateComplete();
    void OnAddExtraProgress();
    void OnLanguageChanged();
    float ExtraProgressHeight() const;

    IGiftProgressService* _giftProgress = nullptr;
    Platform::IAdService* _adService = nullptr;
    const Services::StaticData::IStaticDataService* _staticData = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    std::function<void()> _backToGame;
    std::function<void()> _claimed;
    std::optional<Data::Gift> _currentGift;
    float _backToMenuButtonDelay = 2.0f; // seconds, the ad policy's, read once
    float _fadeClock = -1.0f; // seconds since Enter while fading (negative: done)
    float _backButtonWait = -1.0f;
    float _raysAngle = 0.0f;
    // The extra-progress video hid the back button; it comes back if the
    // video ends without its reward.
    bool _awaitingExtra = false;
    Engine::Subscription _languageChanged;
    Engine::Subscription _availability;
};

} // namespace CodeBase::Garage
