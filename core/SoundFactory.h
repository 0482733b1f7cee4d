#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "core/EngineSoundConfiguration.h"
#include "core/ISoundFactory.h"
#include "engine/audio/AudioFwd.h"

namespace CodeBase::Services::Sound {

// The sound factory over the sound record (Sound/SoundStaticData).
//
// Which car a race uses is a race-subsystem question; the factory is handed
// the answer as a function (the race car service's ModelId) so that core does
// not reach up into race/. Clips are loaded through the asset provider (the
// database needs an Engine::AudioClip loader); a clip that cannot be had is
// logged and the source plays silence.
class SoundFactory final : public ISoundFactory {
public:
    using RaceCarModel = std::function<Data::CarModelId()>;

    // Builds the engine configuration map; two configurations of one engine
    // type throw std::logic_error. `mixer` may be null (no sound output): the
    // sources then play through no group. Everything given outlives the
    // factory.
    SoundFactory(RaceCarModel raceCarModel, const StaticData::IStaticDataService& staticData,
        Infrastructure::AssetManagement::IAssetProvider& assets, Engine::AudioMixer* mixer);

    Engine::Object* CreateEngineSound(Engine::Object& parent) override;
    Engine::AudioSource* CreateBackgroundMusicSample(Engine::Object& parent) override;
    Engine::AudioSource* CreateRaceWonSample(Engine::Object& parent) override;
    Engine::AudioSource* CreateRaceMusicSample(Engine::Object& parent) override;

private:
    Engine::AudioSource* CreateMusicSource(
        Engine::Object& parent, const char* name, const std::string& clipPath, bool playing,
        const std::string& group = {});
    std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& path);

    RaceCarModel _raceCarModel;
    const StaticData::IStaticDataService& _staticData;
    Infrastructure::AssetManagement::IAssetProvider& _assets;
    Engine::AudioMixer* _mixer;
    std::map<Data::EngineSoundType, CodeBase::StaticData::EngineSoundConfiguration> _engineConfigs;
};

} // namespace CodeBase::Services::Sound
