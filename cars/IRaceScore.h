#pragma once

namespace CodeBase::Cars::Core {

// The race's score keeper as the player's car feeds it (the race's
// ScoreManager implements it).
class IRaceScore {
public:
    virtual ~IRaceScore() = default;
    // Adds a drift to the race score; the fever value b scales it.
    virtual void OnDriftScore(float driftScoreScale, float speedBoostScoreScale) = 0;
    // A fever began: raises and returns the perfect-drift multiplier.
    virtual int OnSpeedBoostPerfect() = 0;
};

} // namespace CodeBase::Cars::Core
