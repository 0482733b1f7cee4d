/*
 * Creates the scene objects that play engine sounds and music. Engine sounds are prefabs chosen by
 * the current car's engine type, through a map built once in the constructor. The music samples
 * share CreateMusicSource, which makes a child object, loads its clip, routes it to a mixer group
 * and may start it. Missing car or engine data throws, while a missing clip only leaves the source
 * silent.
 */
#include "core/SoundFactory.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "core/IStaticDataService.h"
#include "engine/assets/AssetError.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace CodeBase::Services::Sound {

SoundFactory::SoundFactory(RaceCarModel raceCarModel, const StaticData::IStaticDataService& staticData,
    Infrastructure::AssetManagement::IAssetProvider& assets, Engine::AudioMixer* mixer)
    : _raceCarModel(std::move(raceCarModel))
    , _staticData(staticData)
    , _assets(assets)
    , _mixer(mixer)
{
    for (const auto& config : _staticData.SoundData().EngineSoundConfigs) {
        // emplace doesn't overwrite, so a false result means this engine type already has a
        // configuration; throwing here keeps the choice from depending on the order of the
        // records.
        if (!_engineConfigs.emplace(config.Type, config).second) {
            throw std::logic_error("SoundFactory: two engine sound configurations for engine type "
                + std::string(Data::ToString(config.Type)));
        }
    }
}

Engine::Object* SoundFactory::CreateEngineSound(Engine::Object& parent)
{
    // Asked on every call instead of being kept, so a change of car takes effect with the next
    // sound created.
    const Data::CarModelId modelId = _raceCarModel();
    const auto* model = _staticData.ForCarModel(modelId);
    if (!model)
        throw std::out_of_range(
            "SoundFactory: no car model data for model " + std::to_string(static_cast<int>(modelId)));
    const auto found = _engineConfigs.find(model->EngineType);
    if (found == _engineConfigs.end())
        throw std::out_of_range(
            "engineType: no engine sound configuration for " + std::string(Data::ToString(model->EngineType)));
    Engine::Object* sound = _assets.Instantiate(found->second.EngineSound, &parent);
    // Puts the sound exactly at its parent, whatever offset the prefab has.
    sound->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    return sound;
}

Engine::AudioSource* SoundFactory::CreateBackgroundMusicSample(Engine::Object& parent)
{
    const auto& sound = _staticData.SoundData();
    return CreateMusicSource(parent, "BackMusic_Sample", sound.BackgroundMusicClip, true, sound.MenuMusicMixerGroup);
}

Engine::AudioSource* SoundFactory::CreateRaceMusicSample(Engine::Object& parent)
{
    const auto& sound = _staticData.SoundData();
    // Race music is optional: without a clip path no object is created and the caller gets null.
    if (sound.RaceMusicClip.empty())
        return nullptr;
    return CreateMusicSource(parent, "RaceMusic_Sample", sound.RaceMusicClip, true, sound.RaceMusicMixerGroup);
}

Engine::AudioSource* SoundFactory::CreateRaceWonSample(Engine::Object& parent)
{
    // Neither looped nor started, so the caller has to play it. It names no group and so goes to
    // the general music group.
    return CreateMusicSource(parent, "RaceWon_Sample", _staticData.SoundData().RaceWonClip, false);
}

Engine::AudioSource* SoundFactory::CreateMusicSource(
    Engine::Object& parent, const char* name, const std::string& clipPath, bool playing, const std::string& group)
{
    Engine::Object* object = parent.GetWorld().CreateObject(name, &parent);
    object->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    auto& source = object->AddComponent<Engine::AudioSource>();
    source.SetClip(LoadClip(clipPath));
    if (_mixer) {
        // An empty or unknown group name leaves this null, and the next line falls back to the
        // general music group.
        const Engine::AudioMixerGroup* output = group.empty() ? nullptr : _mixer->FindGroup(group);
        source.SetOutputGroup(output ? output : _mixer->FindGroup(_staticData.SoundData().MusicMixerGroup));
    }
    // One flag drives looping, play on awake and the immediate start, so a sample either runs
    // continuously or waits.
    source.SetLoop(playing);
    source.SetPlayOnAwake(playing);
    if (playing)
        source.Play();
    return &source;
}

std::shared_ptr<Engine::AudioClip> SoundFactory::LoadClip(const std::string& path)
{
    // An empty path means no clip was configured, so it is not reported.
    if (path.empty())
        return nullptr;
    // Load failures are turned into a warning and a null clip, so a bad sound file can't stop the
    // scene from being built.
    try {
        auto clip = _assets.Load<Engine::AudioClip>(path);
        if (!clip)
            Engine::Log::Warning("Sound", "No sound at \"" + path + "\"; that music stays silent");
        return clip;
    } catch (const Engine::AssetError& error) {
        Engine::Log::Warning("Sound", std::string("Sound \"") + path + "\" is unreadable: " + error.what());
    } catch (const std::logic_error& error) {
        Engine::Log::Warning("Sound", std::string("Sounds cannot be loaded here: ") + error.what());
    }
    return nullptr;
}

} // namespace CodeBase::Services::Sound
