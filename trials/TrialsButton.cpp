#include "trials/TrialsButton.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "trials/ITrialsService.h"
#include "trials/TrialAnalytics.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrialTexts.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Trials {

void TrialsButton::Construct(ITrialsService& trials, std::function<void()> openWindow)
{
    _trials = &trials;
    _openWindow = std::move(openWindow);
    _clicked.Reset();
    if (Engine::Button* button = _button.Get())
        _clicked = button->OnClick().Subscribe([this] { OnClick(); });
    SetLocked(!trials.IsUnlocked());
}

void TrialsButton::SetLocked(bool isLocked)
{
    _isLocked = isLocked;
    if (Engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(isLocked ? LockedAlpha : UnlockedAlpha);
    HideHint();
}

void TrialsButton::OnEnable()
{
    if (_trials)
        SetLocked(!_trials->IsUnlocked());
}

void TrialsButton::OnDisable()
{
    HideHint();
}

void TrialsButton::OnClick()
{
    if (!_trials)
        return;
    if (!_isLocked) {
        if (_openWindow)
            _openWindow();
        return;
    }
    ShowHint();
    _trials->Analytics().LockedButtonTapped(_trials->CurrentLevel());
}

void TrialsButton::ShowHint()
{
    Engine::CanvasGroup* hint = _hint.Get();
    if (!hint)
        return;
    if (Engine::Text* text = _hintText.Get())
        text->SetText(_trials->Texts().Text(TrialTextKeys::MenuLockedHint, _trials->UnlockLevel()));
    UI::FittedTexts::Fit(*hint->GetObject());
    auto& tweens = Engine::TweenManager::For(GetWorld());
    tweens.Kill(hint);
    // One tween for the whole fade in, hold and fade out, so no later step
    // holds the transparency at its start value while an earlier one runs.
    const float from = hint->Alpha();
    constexpr float Total = FadeInDuration + ShowDuration + FadeOutDuration;
    tweens
        .FromTo<float>(
            [hint, from](float t) {
                if (t < FadeInDuration)
                    hint->SetAlpha(from + (ShownAlpha - from) * (t / FadeInDuration));
                else if (t < FadeInDuration + ShowDuration)
                    hint->SetAlpha(ShownAlpha);
                else
                    hint->SetAlpha(ShownAlpha * (1.0f - (t - FadeInDuration - ShowDuration) / FadeOutDuration));
            },
            0.0f, Total, Total)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(hint)
        .SetLink(Engine::MakeHandle(this));
}

void TrialsButton::HideHint()
{
    if (Engine::CanvasGroup* hint = _hint.Get()) {
        if (GetObject())
            Engine::TweenManager::For(GetWorld()).Kill(hint);
        hint->SetAlpha(HiddenAlpha);
    }
}

void TrialsButton::OnDestroy()
{
    _clicked.Reset();
}

} // namespace CodeBase::Trials
