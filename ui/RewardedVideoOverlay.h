#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsFwd.h"
#include "ui/SimpleButton.h"

namespace CodeBase::UI {

// The local ad network's rewarded video, drawn where a real network shows
// its full-screen player: over every screen, for as long as the ad-mediation
// stand-in says an ad is showing. It shows the network's short spot (a
// spinning rim for the garage), the "AD" tag, the seconds left to the
// reward with a bar, and a close button that ends the video early, without
// the reward. The object lives for the whole run (kept across scenes); its
// `_screen` is active only while an ad shows.
class RewardedVideoOverlay final : public Engine::Component {
public:
    // Authored parts.
    Engine::Handle<Engine::Object> _screen;
    Engine::Handle<Engine::Image> _progressFill;
    Engine::Handle<Engine::Text> _countdownLabel;
    Engine::Handle<Engine::Text> _placementLabel;
    Engine::Handle<Engine::RectTransform> _spinner;
    Engine::Handle<SimpleButton> _closeButton;
    float _spinDegreesPerSecond = 240.0f;

    // Both outlive the overlay. Before Construct the overlay stays hidden.
    void Construct(Sdk::Ads::AdMediation& mediation, Services::Localization::ILocalizationService& localization);

    void Update() override;

private:
    void Show();
    void Hide();
    void Refresh();

    Sdk::Ads::AdMediation* _mediation = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    bool _shown = false;
    int _shownSeconds = -1;
    float _spin = 0.0f;
};

} // namespace CodeBase::UI
