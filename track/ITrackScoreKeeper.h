#pragma once

namespace CodeBase::Logic::Track {

// What the track builder tells and asks the race's score keeper.
class ITrackScoreKeeper {
public:
    virtual ~ITrackScoreKeeper() = default;
    // Written for every built track: true only on a platform bonus race.
    virtual void SetPlatformBonusTrack(bool isPlatformBonusTrack) = 0;
    // The race's difficulty 0..1, set before the track is built.
    virtual float GlobalDifficulty() const = 0;
};

} // namespace CodeBase::Logic::Track
