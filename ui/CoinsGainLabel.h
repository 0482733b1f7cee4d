#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIFwd.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

// The "+N" beside the coins counter. Its plain look (colour and font size)
// is what the template authored; a bonus gain is drawn larger in gold.
//
//     label.Initialize();        // remember the plain look, hide
//     label.Show(50);            // "+50", plain
//     label.ShowBonus(350);      // "+350", gold, 1.4 times the plain size
//     label.HideSmooth();        // fades out over 0.3 s of game time
class CoinsGainLabel : public Engine::Component {
public:
    static constexpr const char* GainFormat = "+{0}";
    static constexpr float BonusFontScale = 1.4f;
    static constexpr float FadeDuration = 0.3f;
    static constexpr Engine::Color BonusColor{253.0f / 255.0f, 200.0f / 255.0f, 36.0f / 255.0f, 1.0f};

    Engine::Handle<Engine::Text> _text;

    void Initialize();
    void RememberPlainLook();
    void Show(int amount);
    void Show(int amount, Engine::Color color, int fontSize);
    void ShowBonus(int amount);
    void HideSmooth();
    void HideImmediately();

    int PlainFontSize() const { return _plainFontSize; }

    void OnDestroy() override;

private:
    Engine::Color _plainColor = Engine::Color::White();
    int _plainFontSize = 0;
    Engine::Tween _fadeTween;
};

} // namespace CodeBase::UI
