/*
 * Folds the settings column, then opens the leaderboard view, skipping a step whose object
 * Construct has not supplied.
 */
#include "ui/LeaderboardButton.h"

#include "platform/ISocialPlatformService.h"
#include "ui/SettingsButtonsGroup.h"

namespace CodeBase::UI {

void LeaderboardButton::OnButtonClick()
{
    if (_settingsButtonsGroup)
        _settingsButtonsGroup->CollapseAll();
    if (_socialService)
        _socialService->ShowLeaderboard();
}

} // namespace CodeBase::UI
