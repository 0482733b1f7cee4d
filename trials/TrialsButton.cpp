/*
 * Switches between opening the trials window and showing a hint by one flag, _isLocked, which
 * SetLocked stores and OnClick reads. Construct has to run first; until then enabling and clicking
 * do nothing. The hint is one tween sequence targeted at its canvas group, so both ShowHint and
 * HideHint can stop it through that target.
 */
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
    // Dropped before subscribing again, so a second Construct does not leave two handlers for one
    // click.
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
    // Comes after SetText so that the fit works on the new words.
    UI::FittedTexts::Fit(*hint->GetObject());
    auto& tweens = Engine::TweenManager::For(GetWorld());
    // A second tap replaces the running sequence; otherwise two of them would write the same
    // alpha.
    tweens.Kill(hint);
    auto fadeTo = [&tweens, hint](float alpha, float seconds) {
        return tweens.To<float>([hint] { return hint->Alpha(); }, [hint](float a) { hint->SetAlpha(a); }, alpha, seconds)
            .SetEase(Engine::Ease::Linear);
    };
    // 0.2 s in, 2 s held and 0.4 s out make 2.6 s in all.
    tweens.CreateSequence()
        .Append(fadeTo(ShownAlpha, FadeInDuration))
        .AppendInterval(ShowDuration)
        .Append(fadeTo(HiddenAlpha, FadeOutDuration))
        .SetTarget(hint)
        .SetLink(Engine::MakeHandle(this));
}

void TrialsButton::HideHint()
{
    if (Engine::CanvasGroup* hint = _hint.Get()) {
        if (GetObject())
            Engine::TweenManager::For(GetWorld()).Kill(hint);
        // Killing a sequence leaves the alpha where it stood, so it is cleared by hand, and after
        // the kill.
        hint->SetAlpha(HiddenAlpha);
    }
}

void TrialsButton::OnDestroy()
{
    _clicked.Reset();
}

} // namespace CodeBase::Trials
