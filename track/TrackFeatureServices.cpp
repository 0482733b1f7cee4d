#include "track/TrackFeatureServices.h"

#include "core/HapticWrapper.h"
#include "track/ITrackScoreKeeper.h"
#include "track/TrackFeatureTemplates.h"

namespace CodeBase::Logic::Track {

TrackFeatureServices TrackFeatureServices::WithOwnTemplates()
{
    TrackFeatureServices services;
    services.Coin = TrackFeatureTemplates::Coin();
    services.Checkpoint = TrackFeatureTemplates::Checkpoint();
    services.RingCoin = TrackFeatureTemplates::Coin();
    services.Cone = TrackFeatureTemplates::Cone();
    return services;
}

float TrackFeatureServices::Difficulty() const
{
    return ScoreKeeper ? ScoreKeeper->GlobalDifficulty() : 0.0f;
}

} // namespace CodeBase::Logic::Track
