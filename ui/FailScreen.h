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
#include "ui/SkipRaceDialog.h"

namespace CodeBase::UI {

// The screen after a lost race: the content fades in and the player
// restarts the same race, or skips it after a rewarded video (one level
// on). Made from its template by the game factory and hidden between visits.
class FailScreen final : public Engine::Component, public IScreenState {
public:
    static constexpr float ContentFadeDuration = 0.35f;

    // Authored parts.
    Engine::Handle<Engine::CanvasGroup> _content;
    Engine::Handle<RestartButton> _restartButton;
    Engine::Handle<SkipRaceButton> _skipRaceButton;
    Engine::Handle<SkipRaceDialog> _skipDialog;

    // `restart` runs after the restart button's ad step; a skip goes
    // through `gameProgress` (SkipRace), which builds the next race.
    FailScreen& Construct(Services::Localization::ILocalizationService& localization,
        Race::IGameProgressService& gameProgress, Platform::IAdService& adService, std::function<void()> restart);

    void Enter() override;
    void Exit() override;
    void Hide();
    void FitTexts();

    void OnDestroy() override { _languageChanged.Reset(); }

private:
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::UI
