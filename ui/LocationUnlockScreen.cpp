/*
 * Shows either the way to the unlock level or the claim controls, and moves on to the location
 * switch when the port is unlocked. Construct hides the screen and stores its services; Enter then
 * listens to Unlocked, picks the parts to show and fades in, and Exit ends the listening and the
 * fade. The level is read once per Enter, so a level gained while the screen is open shows at the
 * next Enter.
 */
#include "ui/LocationUnlockScreen.h"

#include "core/ILocalizationService.h"
#include "core/LocationProgress.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/CanvasGroupFade.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "track/IGameLocationService.h"
#include "ui/FittedTexts.h"
#include "ui/LevelProgressBar.h"
#include "ui/LocalizedLabels.h"
#include "ui/LocationClaimButton.h"
#include "ui/LocationScreenCloseButton.h"
#include "ui/LocationSwitchState.h"
#include "ui/UIManager.h"

namespace CodeBase::UI {

void LocationUnlockScreen::Construct(const Data::LocationProgress& locationProgress,
    Logic::Track::IGameLocationService& gameLocation, UIManager& uiStateMachine,
    Services::Localization::ILocalizationService& localization)
{
    GetObject()->SetActive(false);
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
    _locationProgress = &locationProgress;
    _gameLocation = &gameLocation;
    _uiStateMachine = &uiStateMachine;
    _localization = &localization;
    if (LevelProgressBar* bar = _levelProgressBar.Get())
        bar->Construct(locationProgress, static_cast<float>(UnlockLevel));
    if (LocationScreenCloseButton* close = _closeButton.Get())
        close->Construct(uiStateMachine);
}

void LocationUnlockScreen::Enter()
{
    // Listening lasts from Enter to Exit, so an unlock at another time does not start a switch
    // from here.
    _unlocked.Reset();
    if (_gameLocation)
        _unlocked = _gameLocation->Unlocked.Subscribe([this] { OnUnlocked(); });
    UpdateState();
    Show();
    FittedTexts::Fit(*GetObject());
}

void LocationUnlockScreen::Exit()
{
    _unlocked.Reset();
    _fade.Kill();
    GetObject()->SetActive(false);
}

void LocationUnlockScreen::UpdateState()
{
    // Without progress data the level counts as not reached. Level 39 shows the bar, level 40 the
    // claim button and the label.
    const bool reached = _locationProgress && _locationProgress->Level() >= UnlockLevel;
    if (LevelProgressBar* bar = _levelProgressBar.Get()) {
        if (reached)
            bar->Hide();
        else
            bar->Show();
    }
    if (LocationClaimButton* claim = _locationClaimButton.Get()) {
        if (reached)
            claim->Show();
        else
            claim->HideImmediately();
    }
    if (Engine::Text* unlocked = _unlockedLabel.Get())
        unlocked->GetObject()->SetActive(reached);
}

void LocationUnlockScreen::Show()
{
    GetObject()->SetActive(true);
    Engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group)
        return;
    _fade.Kill();
    // Alpha is set by hand because the fade starts only after 0.2 s; the screen is opaque about
    // 0.7 s after Enter.
    group->SetAlpha(0.0f);
    _fade = FadeGroup(Engine::TweenManager::For(GetWorld()), *group, 1.0f, FadeDuration).SetDelay(FadeDelay);
}

void LocationUnlockScreen::OnLanguageChanged()
{
    // A hidden screen is left alone; Enter fits its texts when it next opens.
    if (!GetObject()->ActiveInHierarchy())
        return;
    LocalizedLabels::Refresh(*GetObject());
    FittedTexts::Fit(*GetObject());
}

void LocationUnlockScreen::OnUnlocked()
{
    if (_uiStateMachine)
        _uiStateMachine->Enter<LocationSwitchState>();
}

void LocationUnlockScreen::OnDestroy()
{
    // Both callbacks capture this, and the fade works on the screen's group, so none of them may
    // outlast the screen.
    _languageChanged.Reset();
    _unlocked.Reset();
    _fade.Kill();
}

} // namespace CodeBase::UI
