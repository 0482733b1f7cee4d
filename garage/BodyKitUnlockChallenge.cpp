/*
 * Moves a challenge to Complete the first time a score change finds the kit's threshold met. The
 * callback belongs in place before EnableObserver, or a completion could pass unreported.
 */
#include "garage/BodyKitUnlockChallenge.h"

namespace CodeBase::Garage {

// A kit already reached starts as Complete, so its callback never runs.
BodyKitUnlockChallenge::BodyKitUnlockChallenge(Data::CarData& carData, const StaticData::CarPartData& bodyKit)
    : _carData(carData)
    , _bodyKitId(bodyKit.Id)
    , _unlockScores(bodyKit.UnlockValue)
    , _icon(bodyKit.Icon)
    , _status(carData.Scores < bodyKit.UnlockValue ? ChallengeStatus::InProgress : ChallengeStatus::Complete)
{
}

void BodyKitUnlockChallenge::EnableObserver()
{
    _scoresChanged = _carData.ScoresChanged.Subscribe([this] { OnScoreChanged(); });
}

void BodyKitUnlockChallenge::OnScoreChanged()
{
    if (_status != ChallengeStatus::Complete && IsGoalAchieved())
        Complete();
}

void BodyKitUnlockChallenge::Complete()
{
    _status = ChallengeStatus::Complete;
    // Emptying the member first means the callback can run only once.
    if (auto callback = std::exchange(_completeCallback, {}))
        callback(*this);
    _scoresChanged.Reset();
}

} // namespace CodeBase::Garage
