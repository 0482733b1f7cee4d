/*
 * Polls the ad mediation each Update and opens, refreshes or closes the video screen to match. The
 * close button never hides the screen itself: it dismisses the ad, and the next Update notices.
 * Show, Refresh and the timer state rely on Construct having set both services, which holds
 * because nothing is shown without a mediation.
 */
#include "ui/RewardedVideoOverlay.h"

#include <cmath>

#include "core/ILocalizationService.h"
#include "engine/math/Vector3.h"
#include "engine/scene/World.h"
#include "sdk/ads/AdMediation.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

namespace {
constexpr const char* RewardKey = "ad.reward";
}

void RewardedVideoOverlay::Construct(
    Sdk::Ads::AdMediation& mediation, Services::Localization::ILocalizationService& localization)
{
    _mediation = &mediation;
    _localization = &localization;
    LocalizedLabels::Bind(*GetObject(), localization);
    if (SimpleButton* close = _closeButton.Get())
        close->SetClickCallback([this] {
            // The player skips the rest: the network closes the ad without
            // the reward.
            if (_mediation && _mediation->IsShowing())
                _mediation->DismissShowingAd();
        });
    Hide();
}

void RewardedVideoOverlay::Update()
{
    const bool showing = _mediation && _mediation->IsShowing();
    if (showing && !_shown)
        Show();
    else if (!showing && _shown)
        Hide();
    if (_shown)
        Refresh();
}

void RewardedVideoOverlay::Show()
{
    _shown = true;
    // No countdown reaches -1, so the first Refresh of each showing writes the text even if the
    // last ad ended on the same number.
    _shownSeconds = -1;
    _spin = 0.0f;
    if (Engine::Object* screen = _screen.Get()) {
        screen->SetActive(true);
        FittedTexts::Fit(*screen);
    }
    if (Engine::Text* placement = _placementLabel.Get())
        placement->SetText(_mediation->ShowingPlacement());
}

void RewardedVideoOverlay::Hide()
{
    _shown = false;
    if (Engine::Object* screen = _screen.Get())
        screen->SetActive(false);
}

void RewardedVideoOverlay::Refresh()
{
    const double left = _mediation->ShowingSecondsLeft();
    const double total = _mediation->Settings().showSeconds;
    // The bar fills as time runs out: with 3 of 5 seconds left it stands at 1 - 3/5 = 0.4. A zero
    // length gives a full bar instead of a division by zero.
    if (Engine::Image* fill = _progressFill.Get())
        fill->SetFillAmount(total > 0.0 ? static_cast<float>(1.0 - left / total) : 1.0f);
    // Rounded up, so 2.1 seconds left reads 3 and 0 appears only when the time is out. The text is
    // translated again only when this whole number changes.
    const int seconds = static_cast<int>(std::ceil(left));
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        if (Engine::Text* countdown = _countdownLabel.Get())
            countdown->SetText(_localization->Translate(RewardKey, seconds));
    }
    // The spot plays in real time: a paused or slowed race must not slow it.
    _spin += _spinDegreesPerSecond * GetWorld().GetTime().unscaledDeltaTime;
    if (Engine::RectTransform* spinner = _spinner.Get())
        spinner->GetObject()->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -std::fmod(_spin, 360.0f)});
}

} // namespace CodeBase::UI
