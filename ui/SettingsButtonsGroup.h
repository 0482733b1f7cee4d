#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"
#include "platform/PlatformFwd.h"
#include "ui/UIFwd.h"
#include "ui/SettingsButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

// The home screen's settings menu: a gear button that unfolds a column of
// buttons straight below it (sound effects, music, haptics, privacy,
// leaderboards, 155 units apart) while the gear turns by -140 degrees, and
// folds it again. The animation steps 0.13 of the way per rendered frame and
// continues from where it stands, so a click in the middle reverses it.
// Leaving the home screen folds the menu at once. The camera settings button
// of the column is kept hidden.
class SettingsButtonsGroup : public Engine::Component {
public:
    static constexpr float ExpandingProgressStep = 0.13f;
    static constexpr float ExpandedButtonOffset = 155.0f;
    static constexpr float MaxIconSpinAngle = -140.0f;

    // Authored parts.
    Engine::Handle<Engine::RectTransform> _settingsButtonIcon;
    Engine::Handle<Engine::Button> _toggleSettingsButton;
    Engine::Handle<SettingsButton> _soundFxButton;
    Engine::Handle<SettingsButton> _musicButton;
    Engine::Handle<SettingsButton> _hapticButton;
    Engine::Handle<SettingsButton> _privacyButton;
    Engine::Handle<SettingsButton> _leaderboardButton;
    Engine::Handle<SettingsButton> _cameraSettingsButton;

    // Hands the privacy service to the privacy button.
    void Construct(Platform::IPrivacyService& privacyService);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override { _toggleClicked.Reset(); }

    void OnToggleClick();
    void CollapseAll();
    void ForceCollapse();

    bool IsExpanded() const { return _expanded; }
    float ExpandingProgress() const { return _expandingProgress; }
    const std::vector<SettingsButton*>& ActiveButtons() const { return _activeButtons; }

private:
    static Engine::Routine Expand(SettingsButtonsGroup* self);
    static Engine::Routine Collapse(SettingsButtonsGroup* self);
    void StopAnimation();
    void LayoutStep();
    void HideButtons();

    std::vector<SettingsButton*> _activeButtons;
    Engine::RoutineRunner _routines{*this};
    Engine::RoutineHandle _buttonsAnimation;
    bool _expanded = false;
    float _expandingProgress = 0.0f;
    Platform::IPrivacyService* _privacyService = nullptr;
    Engine::Subscription _toggleClicked;
};

} // namespace CodeBase::UI
