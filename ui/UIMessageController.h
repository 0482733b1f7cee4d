#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "ui/UiMessagePlacement.h"

namespace CodeBase::UI {

// One on-screen pop-up of the message pool ("PERFECT!"): it stands at its
// placement, grows from nothing to its scale over 0.28 s after its delay,
// holds for its duration and fades out over 0.4 s. Hidden between shows.
class UIMessageController : public Engine::Component {
public:
    static constexpr float ScaleDuration = 0.28f;
    static constexpr float FadeDuration = 0.4f;

    void Awake() override;
    void OnDestroy() override;

    bool IsShown() const;
    void Show(const std::string& message, Engine::Color color, UiMessagePlacement placement, float duration,
        float targetScale, float delay);
    void Hide();
    void UpdateText(const std::string& message);
    // Caps the font size so the text takes no more room than `original`
    // (the English text) at the authored size.
    void LimitSizeTo(const std::string& original);

    Engine::Text* Label() const { return _messageLabel; }
    int AuthoredFontSize() const { return _fontSize; }

private:
    void Place(UiMessagePlacement placement);
    void FadeAndHide();

    Engine::Text* _messageLabel = nullptr;
    float _duration = 0.0f;
    int _fontSize = 0;
    Engine::Tween _scale;
    Engine::Tween _fade;
};

} // namespace CodeBase::UI
