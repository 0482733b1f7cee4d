/*
 * Runs a pop-up as a chain of two tweens: Show sets the text, activates the object and starts the
 * growth, whose completion calls FadeAndHide, whose completion in turn calls Hide. The tweens are
 * kept in _scale and _fade so that a new Show, Hide or the object's end can break the chain at any
 * point. Awake records the label's authored font size; LimitSizeTo may shrink the label for one
 * text, and the next Show puts the authored size back.
 */
#include "ui/UIMessageController.h"

#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "ui/TranslationScale.h"

namespace CodeBase::UI {

void UIMessageController::Awake()
{
    _messageLabel = GetComponent<Engine::Text>();
    if (_messageLabel)
        _fontSize = _messageLabel->FontSize();
}

void UIMessageController::OnDestroy()
{
    // The completions hold `this`, so neither tween may outlive the component.
    _scale.Kill();
    _fade.Kill();
}

bool UIMessageController::IsShown() const
{
    return GetObject()->ActiveSelf();
}

void UIMessageController::Show(const std::string& message, Engine::Color color, UiMessagePlacement placement,
    float duration, float targetScale, float delay)
{
    _duration = duration;
    // A pop-up shown again before its last show ended starts afresh, so an
    // old fade cannot hide the new text.
    _scale.Kill();
    _fade.Kill();
    if (_messageLabel) {
        _messageLabel->SetText(message);
        // Undoes a cap that LimitSizeTo left for the previous text. A caller that wants a cap must
        // therefore ask for it after Show.
        if (_fontSize > 0)
            _messageLabel->SetFontSize(_fontSize);
        _messageLabel->SetColor(color);
    }
    GetObject()->SetActive(true);
    Place(placement);
    Engine::Transform& transform = GetTransform();
    transform.SetLocalScale(Engine::Vector3::Zero());
    // With a delay of 0.5 and a duration of 1, full size is reached at 0.78 s, the fade starts at
    // 1.78 s and the object is hidden at 2.18 s.
    _scale = Engine::TweenManager::For(GetWorld())
                 .Scale(transform, targetScale, ScaleDuration)
                 .SetDelay(delay)
                 .OnComplete([this] { FadeAndHide(); });
}

void UIMessageController::Place(UiMessagePlacement placement)
{
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    switch (placement) {
    case UiMessagePlacement::Top:
        // Both anchors meet in one point, so the position is an offset from it: here from the
        // middle of the top edge, below from the centre of the parent.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, -524.0f});
        break;
    case UiMessagePlacement::Center:
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 300.0f});
        break;
    case UiMessagePlacement::Bottom:
        rect->SetAnchoredPosition({0.0f, -650.0f});
        break;
    default:
        rect->SetAnchoredPosition({0.0f, 0.0f});
        break;
    }
}

void UIMessageController::FadeAndHide()
{
    Engine::Text* label = _messageLabel;
    if (!label) {
        Hide();
        return;
    }
    // The fade leaves the label's colour transparent; the text is visible again only because Show
    // sets the colour anew.
    _fade = Engine::TweenManager::For(GetWorld())
                .Fade([label] { return label->GetColor(); }, [label](Engine::Color c) { label->SetColor(c); }, 0.0f,
                    FadeDuration)
                .SetDelay(_duration)
                .OnComplete([this] { Hide(); });
}

void UIMessageController::Hide()
{
    // A hide during the growth must also stop that tween, or its completion would start a fade on
    // a hidden pop-up.
    _scale.Kill();
    _fade.Kill();
    GetObject()->SetActive(false);
}

void UIMessageController::UpdateText(const std::string& message)
{
    if (_messageLabel)
        _messageLabel->SetText(message);
}

void UIMessageController::LimitSizeTo(const std::string& original)
{
    if (!_messageLabel || _fontSize <= 0)
        return;
    const float scale = TranslationScale::Of(
        *_messageLabel, _messageLabel->GetText(), original, static_cast<float>(_fontSize));
    // Counted from the authored size, so an earlier cap does not add up with this one. Rounding
    // down keeps the text within its room: 0.76 of 50 is 38, 0.75 of 50 is 37. A tiny scale still
    // gives size 1, never 0.
    _messageLabel->SetFontSize(std::max(1, static_cast<int>(std::floor(scale * static_cast<float>(_fontSize)))));
}

} // namespace CodeBase::UI
