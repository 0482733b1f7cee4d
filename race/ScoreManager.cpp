/*
 * Keeps the race score and the running total, and copies the total into the player's progress on
 * each change. Drift steps and bonuses meet in AddScores, and their callers then announce the
 * total through ScoresUpdated. Init reads the total from the progress, so it has to run after
 * Construct and before any points are added.
 */
#include "race/ScoreManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/math/Mathf.h"

namespace {
// A drift step worth more than this lights the HUD score during a perfect boost.
constexpr double HighlightStepScores = 0.85;
} // namespace

float ScoreManager::DifficultyForLevel(int levelId)
{
    // Level 6 gives 1 / 40 = 0.025 and level 45 gives 40 / 40 = 1.
    if (levelId < 6)
        return 0.0f;
    // Levels 6 to 45 climb in 40 steps; the subtraction cannot overflow for a
    // level of 6 or more.
    return std::min(static_cast<float>(levelId - 5) / 40.0f, 1.0f);
}

CodeBase::Data::PlayerProgress* ScoreManager::Progress() const
{
    return _progressService ? &_progressService->Progress() : nullptr;
}

void ScoreManager::Init()
{
    CodeBase::Data::PlayerProgress* progress = Progress();
    if (!progress)
        throw std::logic_error("ScoreManager::Init before the progress service was given");
    _totalScores = static_cast<double>(progress->Scores);
    _raceScores = 0.0;
    IsWin = false;
    _globalDifficulty = DifficultyForLevel(progress->LevelId);
    _isReplayMode = false;
    _isBoostPerfect = false;
    _boostPerfectCount = 1;
    FinishPlace = 50;
}

int ScoreManager::TotalScoresShown() const
{
    return Engine::Mathf::SaturateToInt(_totalScores);
}

void ScoreManager::AddScores(double scores)
{
    _raceScores += scores;
    _totalScores += scores;
    if (CodeBase::Data::PlayerProgress* progress = Progress())
        progress->Scores = TotalScoresShown();
}

void ScoreManager::OnDriftScore(float driftScoreScale, float speedBoostScoreScale)
{
    const double b = speedBoostScoreScale;
    // With b = 1, a drift of 0.1 and a multiplier of 2 this is 2.5 x 2 x 0.1 x 2 = 1 point.
    const double points = (2.0 * b + 0.5) * (b + 1.0) * static_cast<double>(driftScoreScale) * _boostPerfectCount;
    // A broken simulation value must not poison the running score for good.
    const bool scored = std::isfinite(points);
    if (scored)
        AddScores(points);
    // Written as a negation so that a NaN fever value ends the chain too. It comes after the
    // scoring, so the step that ends the chain is still paid at the old multiplier but is not
    // highlighted.
    if (!(b > 0.0) && _isBoostPerfect) {
        _isBoostPerfect = false;
        _boostPerfectCount = 1;
    }
    ScoresUpdated.Invoke(TotalScoresShown(), _isBoostPerfect && scored && points > HighlightStepScores);
}

int ScoreManager::OnSpeedBoostPerfect()
{
    _isBoostPerfect = true;
    // The count starts at 1, so the first perfect boost already doubles the drift points.
    _boostPerfectCount = Engine::Mathf::SaturatingAdd(_boostPerfectCount, 1);
    if (_isPlatformBonusTrack)
        _boostPerfectCount = std::min(_boostPerfectCount, MaxPlatformBonusPerfectCount);
    return _boostPerfectCount;
}

void ScoreManager::AddExtraScores(int scores)
{
    if (_isReplayMode)
        return;
    AddScores(static_cast<double>(scores));
    ScoresUpdated.Invoke(TotalScoresShown(), false);
}
