#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "track/ITrackScoreKeeper.h"

// The race's score keeper, reached through Managers::Score: drift points
// every physics step (multiplied during fevers and after perfect boosts),
// bonus points, and the per-race facts other parts read. The running score
// is written back into PlayerProgress.Scores (truncated) on every change.
// The race HUD's score read-out comes with the HUD.
class ScoreManager : public Engine::Component, public CodeBase::Logic::Track::ITrackScoreKeeper {
public:
    // The player record; set by the scene root before the first Init.
    void SetPlayerProgress(CodeBase::Data::PlayerProgress& progress) { _playerProgress = &progress; }

    // Per-race reset, before the race is built.
    void Init();
    void OnDriftScore(float driftScoreScale, float speedBoostScoreScale);
    int OnSpeedBoostPerfect();
    void AddExtraScores(float scores);
    void EnableReplayMode() { _isReplayMode = true; }

    float RaceScores() const { return _raceScores; }
    float TotalScores() const { return _totalScores; }
    float GlobalDifficulty() const override { return _globalDifficulty; }
    void SetPlatformBonusTrack(bool isPlatformBonusTrack) override { _isPlatformBonusTrack = isPlatformBonusTrack; }
    bool IsPlatformBonusTrack() const { return _isPlatformBonusTrack; }
    int FinishPlace = 50;
    bool IsWin = false;

private:
    void AddScores(float scores);

    CodeBase::Data::PlayerProgress* _playerProgress = nullptr;
    float _raceScores = 0.0f;
    float _totalScores = 0.0f;
    float _perfectScale = 1.0f;
    int _boostPerfectCount = 1;
    bool _isBoostPerfect = false;
    bool _isReplayMode = false;
    float _globalDifficulty = 0.0f;
    bool _isPlatformBonusTrack = false;
};
