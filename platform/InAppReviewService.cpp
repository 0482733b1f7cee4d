/*
 * Decides on which levels the review prompt may appear and when the prompts end. Initialize reads
 * the stored flag and, while it is unset, hands the provider a callback; that callback later sets
 * the flag, which turns the level check false from then on. Loading and showing go straight to the
 * provider without a check, so callers have to ask first.
 */
#include "platform/InAppReviewService.h"

#include <algorithm>

#include "core/IPersistentProgressService.h"
#include "engine/prefs/IPreferenceStore.h"
#include "platform/IAppReviewProvider.h"

namespace CodeBase::Platform {

InAppReviewService::InAppReviewService(Services::PersistentProgress::IPersistentProgressService& progressService,
    IAppReviewProvider& appReviewProvider, Engine::IPreferenceStore& preferences)
    : _progressService(progressService)
    , _appReviewProvider(appReviewProvider)
    , _preferences(preferences)
{
}

void InAppReviewService::Initialize()
{
    _appReviewed = _preferences.GetInt(ReviewStatusKey, 0) == 1;
    if (!_appReviewed)
        _appReviewProvider.Initialize([this] { OnPopupShown(); });
}

bool InAppReviewService::IsLevelToShow() const
{
    if (_appReviewed)
        return false;
    const int level = _progressService.Progress().LevelId;
    return std::find(LevelsToShow.begin(), LevelsToShow.end(), level) != LevelsToShow.end();
}

void InAppReviewService::LoadPopup()
{
    _appReviewProvider.LoadPrompt();
}

void InAppReviewService::TryShowPopup()
{
    _appReviewProvider.ShowPrompt();
}

void InAppReviewService::OnPopupShown()
{
    // The last listed level is 20, so the flag is set only when progress already reads 21; a popup
    // shown at level 3 or 4 leaves it unset.
    if (_progressService.Progress().LevelId == LevelsToShow.back() + 1) {
        _appReviewed = true;
        _preferences.SetInt(ReviewStatusKey, 1);
        // Flushed at once: the last prompt must never come back after a crash.
        _preferences.Flush();
    }
}

} // namespace CodeBase::Platform
