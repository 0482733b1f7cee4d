#include "track/TrackFeatureServices.h"

#include "core/HapticWrapper.h"
#include "track/ITrackScoreKeeper.h"

namespace CodeBase::Logic::Track {

float TrackFeatureServices::Difficulty() const
{
    return ScoreKeeper ? ScoreKeeper->GlobalDifficulty() : 0.0f;
}

} // namespace CodeBase::Logic::Track
