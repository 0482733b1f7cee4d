#include "track/TrackFeatureServices.h"

#include "core/HapticWrapper.h"
#include "engine/assets/TemplateLibrary.h"
#include "track/ITrackScoreKeeper.h"
#include "track/TrackFeatureTemplates.h"

namespace CodeBase::Logic::Track {

TrackFeatureServices TrackFeatureServices::WithTemplates(Engine::TemplateLibrary& templates)
{
    TrackFeatureServices services;
    services.Coin = templates.Load("Track/Coin");
    services.Checkpoint = templates.Load("Track/Checkpoint");
    services.RingCoin = services.Coin;
    services.Cone = templates.Load("Track/Cone");
    return services;
}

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
