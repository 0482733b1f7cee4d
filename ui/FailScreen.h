#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/PlatformFwd.h"
#include "ui/IScreenState.h"
#include "ui/RestartButton.h"

namespace CodeBase::UI {

// The screen after a lost race: the content fades in and the player
// restarts the same race. Made from its template by the game factory and
// hidden between visits.
class FailScreen final : public Engine::Component, public IScreenState {
public:
    static constexpr float ContentFadeDuration = 0.35f;

    // Authored parts.
    Engine::Handle<Engine::CanvasGroup> _content;
    Engine::Handle<RestartButton> _restartButton;

    // `restart` runs after the restart button's ad step.
    FailScreen& Construct(Services::Localization::ILocalizationService& localization, Platform::IAdService& adService,
        std::function<void()> restart);

    void Enter() override;
    void Exit() override;
    void Hide();
    void FitTexts();

    void OnDestroy() override { _languageChanged.Reset(); }

private:
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::UI
