/*
 * Gives one button two looks and runs its callback at most once per showing. Construct records the
 * authored position and font size, and both looks are derived from them, so it must run before
 * either look is chosen. Show clears the click flag, activates the object and fades it in; a click
 * sets the flag, disables the button and calls back.
 */
#include "garage/BackToMenuButton.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/CanvasGroupFade.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CodeBase::Garage {

void BackToMenuButton::Construct(std::function<void()> leave)
{
    FetchComponents();
    _leave = std::move(leave);
    // Read while the authored layout is still in place: constructing again after UseContinueLook
    // would record the moved position as the decline one.
    if (auto* rect = GetComponent<Engine::RectTransform>())
        _declinePosition = rect->AnchoredPosition();
    if (UI::LocalizedLabel* label = _label.Get())
        if (Engine::Text* text = label->GetComponent<Engine::Text>())
            _declineFontSize = text->FontSize();
}

void BackToMenuButton::OnEnable()
{
    // A click disables the button, so it is made usable again whenever the object is enabled.
    ActivateButton();
}

void BackToMenuButton::UseDeclineLook()
{
    if (UI::LocalizedLabel* label = _label.Get()) {
        label->SetKey("gift.no_thanks");
        label->Refresh();
        if (Engine::Text* text = label->GetComponent<Engine::Text>())
            text->SetFontSize(_declineFontSize);
    }
    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(_declinePosition);
}

void BackToMenuButton::UseContinueLook(float height)
{
    if (UI::LocalizedLabel* label = _label.Get()) {
        label->SetKey("gift.continue");
        label->Refresh();
        // Scaled from the recorded size, not the current one, so repeated calls do not grow the
        // text: 48 * 1.4 = 67.2 gives 67.
        if (Engine::Text* text = label->GetComponent<Engine::Text>())
            text->SetFontSize(static_cast<int>(std::nearbyint(static_cast<float>(_declineFontSize) * ContinueFontScale)));
    }
    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition({_declinePosition.x, height - ContinueDrop});
}

void BackToMenuButton::Show()
{
    _clicked = false;
    GetObject()->SetActive(true);
    if (Engine::CanvasGroup* group = _group.Get()) {
        auto& tweens = Engine::TweenManager::For(GetWorld());
        // An earlier fade is stopped first, or it would go on changing the alpha that restarts
        // from 0 here.
        tweens.Kill(group);
        group->SetAlpha(0.0f);
        UI::FadeGroup(tweens, *group, 1.0f, FadeDuration);
    }
}

void BackToMenuButton::Hide()
{
    GetObject()->SetActive(false);
}

bool BackToMenuButton::IsShown() const
{
    return GetObject()->ActiveSelf();
}

void BackToMenuButton::OnButtonClick()
{
    if (_clicked)
        return;
    // Set before the callback runs, so a click arriving during it is ignored.
    _clicked = true;
    DisableButton();
    if (_leave)
        _leave();
}

} // namespace CodeBase::Garage
