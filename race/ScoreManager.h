#pragma once

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "track/ITrackScoreKeeper.h"

// The race's score keeper, reached through Managers::Score: drift points
// every physics step (multiplied during fevers and after perfect boosts),
// bonus points, and the per-race facts other parts read.
//
// Call order: Construct once (the scene root), then per race Init before the
// track is built; OnDriftScore / OnSpeedBoostPerfect from the player's car,
// AddExtraScores from the score processor; EnableReplayMode when the replay
// plays.
//
// Points are kept as doubles, so a running score of any size adds a single
// point exactly (a float stops counting single points above 2^24). The
// running total is written back into PlayerProgress.Scores, truncated and
// held to the int range, on every change; the record is looked up through
// the progress service each time, so a record loaded again is the one
// written, never the one it replaced. A drift step with a non-finite score
// or fever value scores nothing.
class ScoreManager : public Engine::Component, public CodeBase::Logic::Track::ITrackScoreKeeper {
public:
    // The perfect multiplier's cap on a platform bonus track.
    static constexpr int MaxPlatformBonusPerfectCount = 2;

    // The player's records; set by the scene root before the first Init.
    void Construct(CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService)
    {
        _progressService = &progressService;
    }

    // Per-race reset, before the race is built: race score 0, not won, the
    // running total from PlayerProgress.Scores, the difficulty from the
    // level, no perfect boost, replay mode off, finish place 50. Throws
    // std::logic_error before Construct.
    void Init();
    // One physics step on the ground: (2b + 0.5) x (b + 1) x drift x the
    // perfect multiplier, b being the car's fever value. A step with b <= 0
    // ends a perfect-boost chain.
    void OnDriftScore(float driftScoreScale, float speedBoostScoreScale);
    // A fever started: the perfect multiplier rises by one (2 at most on a
    // platform bonus track) and is returned for the HUD.
    int OnSpeedBoostPerfect();
    // Bonus points of the score processor; ignored while the replay plays.
    void AddExtraScores(int scores);
    void EnableReplayMode() { _isReplayMode = true; }
    bool IsReplayMode() const { return _isReplayMode; }

    // Points earned in this race, and the running score (the saved score at
    // Init plus everything earned since).
    double RaceScores() const { return _raceScores; }
    double TotalScores() const { return _totalScores; }
    // The running score as the HUD and the record show it.
    int TotalScoresShown() const;
    int PerfectScale() const { return _boostPerfectCount; }
    bool IsBoostPerfect() const { return _isBoostPerfect; }

    float GlobalDifficulty() const override { return _globalDifficulty; }
    void SetPlatformBonusTrack(bool isPlatformBonusTrack) override { _isPlatformBonusTrack = isPlatformBonusTrack; }
    bool IsPlatformBonusTrack() const { return _isPlatformBonusTrack; }
    // The player's place in a multi-car race (50 until known, 0 solo);
    // written by the race world.
    int FinishPlace = 50;
    // Written by the race world when the race ends.
    bool IsWin = false;

    // The HUD's score read-out: the running total as shown and whether to
    // highlight it (a perfect boost in effect and a drift step worth more
    // than 0.85 points). Raised after every drift step and every paid bonus.
    Engine::Event<int, bool> ScoresUpdated;

    // The difficulty of a race at `levelId`: 0 below level 6, then
    // (level - 5) / 40, at most 1.
    static float DifficultyForLevel(int levelId);

private:
    void AddScores(double scores);
    CodeBase::Data::PlayerProgress* Progress() const;

    CodeBase::Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    double _raceScores = 0.0;
    double _totalScores = 0.0;
    int _boostPerfectCount = 1;
    bool _isBoostPerfect = false;
    bool _isReplayMode = false;
    float _globalDifficulty = 0.0f;
    bool _isPlatformBonusTrack = false;
};
