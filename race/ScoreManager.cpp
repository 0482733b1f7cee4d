#include "race/ScoreManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/PlayerProgress.h"
#include "engine/math/Mathf.h"

void ScoreManager::Init()
{
    if (!_playerProgress)
        throw std::logic_error("ScoreManager::Init before the player record was given");
    _totalScores = static_cast<float>(_playerProgress->Scores);
    _raceScores = 0.0f;
    IsWin = false;
    const int level = _playerProgress->LevelId;
    _globalDifficulty = level < 6 ? 0.0f : std::clamp(static_cast<float>(level - 5) / 40.0f, 0.0f, 1.0f);
    _isReplayMode = false;
    _isBoostPerfect = false;
    _perfectScale = 1.0f;
    _boostPerfectCount = 1;
    FinishPlace = 50;
}

void ScoreManager::AddScores(float scores)
{
    _raceScores += scores;
    _totalScores += scores;
    if (_playerProgress)
        _playerProgress->Scores = Engine::Mathf::SaturateToInt(_totalScores);
}

void ScoreManager::OnDriftScore(float driftScoreScale, float speedBoostScoreScale)
{
    const float b = speedBoostScoreScale;
    AddScores((2.0f * b + 0.5f) * (b + 1.0f) * driftScoreScale * _perfectScale);
    if (b <= 0.0f && _isBoostPerfect) {
        _isBoostPerfect = false;
        _perfectScale = 1.0f;
        _boostPerfectCount = 1;
    }
}

int ScoreManager::OnSpeedBoostPerfect()
{
    _isBoostPerfect = true;
    _boostPerfectCount += 1;
    if (_isPlatformBonusTrack)
        _boostPerfectCount = std::min(_boostPerfectCount, 2);
    _perfectScale = static_cast<float>(_boostPerfectCount);
    return _boostPerfectCount;
}

void ScoreManager::AddExtraScores(float scores)
{
    if (_isReplayMode)
        return;
    AddScores(scores);
}
