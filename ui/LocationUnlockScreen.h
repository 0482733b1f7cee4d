#pragma once

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIFwd.h"
#include "track/TrackFwd.h"
#include "ui/IScreenState.h"
#include "ui/UIFwd.h"
#include "ui/LocationScreenCloseButton.h"
#include "engine/ui/Text.h"
#include "ui/LocationClaimButton.h"
#include "ui/LevelProgressBar.h"
#include "engine/ui/CanvasGroup.h"

class UIManager;

namespace CodeBase::UI {

// The screen that opens the port (template "UI/Screen/UnlockLocationScreen").
// Below level 40 of the current location it shows the way there (a level
// bar); from level 40 on, the video button that unlocks the port and the
// "unlocked" label. Once the port is unlocked the location switch follows.
class LocationUnlockScreen final : public Engine::Component, public IScreenState {
public:
    static constexpr int UnlockLevel = 40;
    static constexpr float FadeDuration = 0.5f;
    static constexpr float FadeDelay = 0.2f;

    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<LevelProgressBar> _levelProgressBar;
    Engine::Handle<LocationClaimButton> _locationClaimButton;
    Engine::Handle<Engine::Text> _unlockedLabel;
    Engine::Handle<LocationScreenCloseButton> _closeButton;

    // Everything outlives the screen. Hides it.
    void Construct(const Data::LocationProgress& locationProgress, Logic::Track::IGameLocationService& gameLocation,
        UIManager& uiStateMachine, Services::Localization::ILocalizationService& localization);

    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

private:
    void UpdateState();
    void Show();
    void OnLanguageChanged();
    void OnUnlocked();

    const Data::LocationProgress* _locationProgress = nullptr;
    Logic::Track::IGameLocationService* _gameLocation = nullptr;
    UIManager* _uiStateMachine = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    Engine::Subscription _languageChanged;
    Engine::Subscription _unlocked;
    Engine::Tween _fade;
};

} // namespace CodeBase::UI
