/*
 * Shows a gain in the plain or the bonus look, then fades it out and deactivates the object.
 * Initialize has to come before the first Show, because showing a bonus overwrites the very colour
 * and size that make up the plain look. Setting the colour on each Show also restores the alpha
 * that a fade took away.
 */
#include "ui/CoinsGainLabel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

void CoinsGainLabel::Initialize()
{
    RememberPlainLook();
    HideImmediately();
}

void CoinsGainLabel::RememberPlainLook()
{
    if (Engine::Text* text = _text.Get()) {
        _plainColor = text->GetColor();
        _plainFontSize = text->FontSize();
    }
}

void CoinsGainLabel::Show(int amount)
{
    Show(amount, _plainColor, _plainFontSize);
}

void CoinsGainLabel::Show(int amount, Engine::Color color, int fontSize)
{
    // A fade still running would go on thinning the new text and hide it at the end.
    _fadeTween.Kill();
    if (Engine::Text* text = _text.Get()) {
        text->SetText(fmt::format(fmt::runtime(GainFormat), amount));
        text->SetColor(color);
        // A size of 0 means the plain look was not read, and the text then keeps the size it has.
        if (fontSize > 0)
            text->SetFontSize(fontSize);
    }
    GetObject()->SetActive(true);
}

void CoinsGainLabel::ShowBonus(int amount)
{
    // A plain size of 30 gives 42; rounding guards against a float product just below the whole
    // number.
    Show(amount, BonusColor, static_cast<int>(std::lround(static_cast<float>(_plainFontSize) * BonusFontScale)));
}

void CoinsGainLabel::HideSmooth()
{
    _fadeTween.Kill();
    Engine::Text* text = _text.Get();
    if (!text) {
        HideImmediately();
        return;
    }
    _fadeTween = Engine::TweenManager::For(GetWorld())
                     .Fade([text] { return text->GetColor(); }, [text](Engine::Color c) { text->SetColor(c); }, 0.0f,
                         FadeDuration)
                     .SetLink(Engine::MakeHandle(text))
                     .OnComplete([this] { HideImmediately(); });
}

void CoinsGainLabel::HideImmediately()
{
    _fadeTween.Kill();
    GetObject()->SetActive(false);
}

void CoinsGainLabel::OnDestroy()
{
    _fadeTween.Kill();
}

} // namespace CodeBase::UI
