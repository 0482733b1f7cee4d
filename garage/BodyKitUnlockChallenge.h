/*
 * Pairs one car record with the threshold of one body kit and reports once when the scores get
 * there. The kit's id, threshold and icon are copied at construction, while the scores are read
 * live from the record. Nothing is watched until EnableObserver is called.
 */
#pragma once

#include <functional>
#include <string>

#include "core/CarData.h"
#include "core/CarPartData.h"
#include "engine/base/Event.h"

namespace CodeBase::Garage {

enum class ChallengeStatus : int {
    NotStarted = 0,
    InProgress = 1,
    Complete = 2,
};

// Watches one owned car's scores until they reach one of its body kits, then
// completes once.
class BodyKitUnlockChallenge {
public:
    static constexpr const char* CompleteTextKey = "notify.body_kit_unlocked";
    using Callback = std::function<void(BodyKitUnlockChallenge&)>;

    // The car record outlives the challenge (cars are never removed).
    BodyKitUnlockChallenge(Data::CarData& carData, const StaticData::CarPartData& bodyKit);

    void EnableObserver();
    void SetCompleteCallback(Callback callback) { _completeCallback = std::move(callback); }

    ChallengeStatus Status() const { return _status; }
    int BodyKitId() const { return _bodyKitId; }
    int UnlockScores() const { return _unlockScores; }
    const std::string& Icon() const { return _icon; }
    int Scores() const { return _carData.Scores; }
    Data::CarModelId CarModelId() const { return _carData.ModelId; }
    // The stored outcome, which stays true once set. IsGoalAchieved compares the scores afresh, so
    // it can be true while the status is still InProgress.
    bool IsCompleted() const { return _status == ChallengeStatus::Complete; }
    bool IsGoalAchieved() const { return Scores() >= _unlockScores; }

private:
    void OnScoreChanged();
    void Complete();

    // A reference, so Scores() follows the record without any copying.
    Data::CarData& _carData;
    int _bodyKitId;
    int _unlockScores;
    std::string _icon;
    ChallengeStatus _status;
    Callback _completeCallback;
    Engine::Subscription _scoresChanged;
};

} // namespace CodeBase::Garage
