/*
 * Folds and unfolds the settings column with two routines that move one shared progress value
 * between 0 and 1. A click stops the running routine and starts the opposite one, which goes on
 * from the progress reached, and LayoutStep turns that value into the gear's angle and the
 * buttons' positions. Awake has to run first, since it collects the buttons that the routines
 * show, move and hide.
 */
#include "ui/SettingsButtonsGroup.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/PrivacyButton.h"
#include "ui/SettingsButton.h"

namespace CodeBase::UI {

void SettingsButtonsGroup::Construct(Platform::IPrivacyService& privacyService)
{
    _privacyService = &privacyService;
    if (auto* privacy = dynamic_cast<PrivacyButton*>(_privacyButton.Get()))
        privacy->Construct(privacyService);
}

void SettingsButtonsGroup::Awake()
{
    // The order of this list is the order of the column from the top; absent buttons are left out
    // and leave no gap.
    _activeButtons.clear();
    for (SettingsButton* button :
        {_soundFxButton.Get(), _musicButton.Get(), _hapticButton.Get(), _privacyButton.Get(), _leaderboardButton.Get()})
        if (button)
            _activeButtons.push_back(button);
    if (Engine::Button* toggle = _toggleSettingsButton.Get())
        _toggleClicked = toggle->OnClick().Subscribe([this] { OnToggleClick(); });
    HideButtons();
}

void SettingsButtonsGroup::OnToggleClick()
{
    StopAnimation();
    _buttonsAnimation = _routines.Start(_expanded ? Collapse(this) : Expand(this));
}

void SettingsButtonsGroup::CollapseAll()
{
    StopAnimation();
    _buttonsAnimation = _routines.Start(Collapse(this));
}

void SettingsButtonsGroup::OnDisable()
{
    ForceCollapse();
}

void SettingsButtonsGroup::ForceCollapse()
{
    // Stopped first, so no routine can step the progress again after the reset.
    StopAnimation();
    _expandingProgress = 0.0f;
    _expanded = false;
    HideButtons();
}

void SettingsButtonsGroup::StopAnimation()
{
    _routines.Stop(_buttonsAnimation);
    _buttonsAnimation = {};
}

Engine::Routine SettingsButtonsGroup::Expand(SettingsButtonsGroup* self)
{
    self->_expanded = true;
    for (SettingsButton* button : self->_activeButtons)
        button->Show();
    while (self->_expandingProgress < 1.0f) {
        // The clamp trims the last step: seven steps reach 0.91, and the eighth gives 1.0 instead
        // of 1.04.
        self->_expandingProgress = std::clamp(self->_expandingProgress + ExpandingProgressStep, 0.0f, 1.0f);
        self->LayoutStep();
        co_await Engine::WaitForFrame();
    }
}

Engine::Routine SettingsButtonsGroup::Collapse(SettingsButtonsGroup* self)
{
    self->_expanded = false;
    while (self->_expandingProgress > 0.0f) {
        self->_expandingProgress = std::clamp(self->_expandingProgress - ExpandingProgressStep, 0.0f, 1.0f);
        self->LayoutStep();
        co_await Engine::WaitForFrame();
    }
    // Hidden only at progress 0, so the buttons stay visible while they slide back.
    self->HideButtons();
}

void SettingsButtonsGroup::LayoutStep()
{
    const float p = _expandingProgress;
    if (Engine::RectTransform* icon = _settingsButtonIcon.Get())
        icon->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, p * MaxIconSpinAngle});
    // At p = 0.13 the second button stands at -2 x 155 x 0.13 = -40.3.
    for (std::size_t i = 0; i < _activeButtons.size(); ++i)
        _activeButtons[i]->MovePosition({0.0f, -static_cast<float>(i + 1) * ExpandedButtonOffset * p});
}

void SettingsButtonsGroup::HideButtons()
{
    if (SettingsButton* camera = _cameraSettingsButton.Get())
        camera->Hide();
    for (SettingsButton* button : _activeButtons)
        button->Hide();
}

} // namespace CodeBase::UI
