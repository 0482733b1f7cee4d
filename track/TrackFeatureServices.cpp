#include "track/TrackFeatureServices.h"

#include <string>

#include "core/HapticWrapper.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "track/ITrackScoreKeeper.h"

namespace CodeBase::Logic::Track {

namespace {

// One of the feature templates, or null (said once in the log) when it cannot
// be used: the races then go without what it makes.
std::shared_ptr<const Engine::Template> LoadFeature(
    Engine::TemplateLibrary& templates, const char* path, const char* without)
{
    try {
        std::shared_ptr<const Engine::Template> feature = templates.Load(path);
        // A bad field or a component the registry does not know only shows
        // when the template is built, and a track build would meet it at its
        // first coin. So it is built once here, under an inactive holder in a
        // world of its own: fields are read, nothing wakes.
        Engine::World trial;
        Engine::Object* holder = trial.CreateObject("Trial");
        holder->SetActive(false);
        trial.Instantiate(*feature, holder);
        return feature;
    } catch (const Engine::AssetError& error) {
        Engine::Log::Error("Track",
            std::string("the template '") + path + "' cannot be used, races go " + without + ": " + error.what());
        return nullptr;
    }
}

} // namespace

TrackFeatureServices TrackFeatureServices::WithTemplates(Engine::TemplateLibrary& templates)
{
    TrackFeatureServices services;
    services.Coin = LoadFeature(templates, "Track/Coin", "without coins");
    services.Checkpoint = LoadFeature(templates, "Track/Checkpoint", "without checkpoints");
    services.RingCoin = services.Coin;
    services.Cone = LoadFeature(templates, "Track/Cone", "without cones round the coin rings");
    return services;
}

float TrackFeatureServices::Difficulty() const
{
    return ScoreKeeper ? ScoreKeeper->GlobalDifficulty() : 0.0f;
}

} // namespace CodeBase::Logic::Track
