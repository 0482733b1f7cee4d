#pragma once

#include "platform/PlatformFwd.h"
#include "ui/SettingsButton.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// The leaderboards button of the settings column: folds the column, then
// opens the platform's leaderboard view.
class LeaderboardButton final : public SettingsButton {
public:
    // Both outlive the button.
    void Construct(Platform::ISocialPlatformService& socialService, SettingsButtonsGroup& settingsButtonsGroup)
    {
        _socialService = &socialService;
        _settingsButtonsGroup = &settingsButtonsGroup;
    }

    void OnButtonClick() override;

private:
    Platform::ISocialPlatformService* _socialService = nullptr;
    SettingsButtonsGroup* _settingsButtonsGroup = nullptr;
};

} // namespace CodeBase::UI
