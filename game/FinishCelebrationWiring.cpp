/*
 * Wire subscribes to the race world's initialisation, and each time that fires Celebrate looks up
 * the finish lines of the current track and attaches fireworks and a crowd to them. Sounds are
 * optional throughout: a clip that fails to load is passed on as null and the rest is still
 * attached.
 */
#include "game/FinishCelebrationWiring.h"

#include <cmath>

#include "core/IAssetProvider.h"
#include "engine/assets/AssetError.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "game/Managers.h"
#include "race/FinishCrowd.h"
#include "race/FinishFireworks.h"
#include "race/WorldManager.h"
#include "track/FinishLineCrossingObserver.h"
#include "track/IRacerInfo.h"

namespace CodeBase::Infrastructure {

namespace {

std::shared_ptr<const Engine::AudioClip> LoadClip(AssetManagement::IAssetProvider& assets, const char* path)
{
    // A missing clip and an unreadable one both end as a logged warning and null, so no exception
    // from loading stops the celebration.
    try {
        auto clip = assets.Load<Engine::AudioClip>(path);
        if (!clip)
            Engine::Log::Warning("Sound", std::string("No sound at \"") + path + "\"; it stays silent");
        return clip;
    } catch (const std::exception& error) {
        Engine::Log::Warning("Sound", std::string("Sound \"") + path + "\" is unreadable: " + error.what());
    }
    return nullptr;
}

// Only a racer still in the race sets the celebration off.
bool IsRacerInPlay(Engine::Object& body)
{
    const auto* racer = body.GetComponent<Race::IRacerInfo>();
    return racer && !racer->IsEliminated();
}

} // namespace

void FinishCelebrationWiring::Celebrate(WorldManager& world, Race::IRaceReplay& replay,
    AssetManagement::IAssetProvider& assets, const CodeBase::Services::Sound::IGameSoundReadOnly& effects)
{
    Engine::Object* container = world.TrackContainer();
    if (!container)
        return;
    const auto lines = container->GetComponentsInChildren<Logic::Track::FinishLineCrossingObserver>(true);
    if (lines.empty())
        return;
    // Loaded once, after a finish line is known to exist, and shared by all lines of the track.
    auto bang = LoadClip(assets, FireworksClip);
    Race::FinishCrowd::Sounds crowd{LoadClip(assets, CheerClip), LoadClip(assets, AmbienceClip), nullptr, &effects};
    CameraManager* camera = Managers::Cam();
    Engine::Transform* eye = camera ? camera->MainCamTransform() : nullptr;
    for (auto* line : lines) {
        line->SetRacerFilter(IsRacerInPlay);
        Race::FinishFireworks::Attach(*line, &replay, bang, nullptr, &effects);
        // The same track always gathers the same crowd.
        const Engine::Vector3 at = line->GetTransform().Position();
        // The seed depends on x and z alone. A line at x = 10, z = -4 gives 1310 - 68 = 1242, and
        // the XOR makes that 0x5EC37D.
        const int seed = static_cast<int>(std::lround(at.x * 131.0f + at.z * 17.0f)) ^ 0x5EC7A7;
        Race::FinishCrowd::Attach(*line, &replay, crowd, eye, seed);
    }
}

void FinishCelebrationWiring::Wire(WorldManager& world, Race::IRaceReplay& replay,
    AssetManagement::IAssetProvider& assets, const CodeBase::Services::Sound::IGameSoundReadOnly& effects,
    Engine::SubscriptionBag& wiring)
{
    // The handle lets the callback do nothing once the world manager is gone. The replay, assets
    // and effects are plain references, so they must live as long as `wiring` keeps the
    // subscription.
    Engine::Handle<WorldManager> held = Engine::MakeHandle(&world);
    wiring += world.WorldInitialized.Subscribe([held, &replay, &assets, &effects] {
        if (WorldManager* live = held.Get())
            Celebrate(*live, replay, assets, effects);
    });
}

} // namespace CodeBase::Infrastructure
