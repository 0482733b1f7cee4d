#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// The home screen's way into the trials. Before the trials unlock it is
// half transparent and a tap shows for two seconds at which level they open;
// afterwards a tap opens the trials window. It reads the lock each time the
// home screen shows it.
class TrialsButton final : public Engine::Component {
public:
    static constexpr float LockedAlpha = 0.5f;
    static constexpr float UnlockedAlpha = 1.0f;
    static constexpr float HiddenAlpha = 0.0f;
    static constexpr float ShownAlpha = 1.0f;
    static constexpr float FadeInDuration = 0.2f;
    static constexpr float ShowDuration = 2.0f;
    static constexpr float FadeOutDuration = 0.4f;
    static constexpr std::string_view TemplatePath = "UI/Screen/TrialsButton";

    Engine::Handle<Engine::Button> _button;
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::CanvasGroup> _hint;
    Engine::Handle<Engine::Text> _hintText;

    // `openWindow` enters the trials window.
    void Construct(ITrialsService& trials, std::function<void()> openWindow);
    void SetLocked(bool isLocked);
    bool IsLocked() const { return _isLocked; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClick();
    void ShowHint();
    void HideHint();

    ITrialsService* _trials = nullptr;
    std::function<void()> _openWindow;
    bool _isLocked = false;
    Engine::Subscription _clicked;
};

} // namespace CodeBase::Trials
