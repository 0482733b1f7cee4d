#pragma once

#include "core/IService.h"
#include "engine/audio/AudioFwd.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Services::Sound {

// Makes the sound objects a race needs. What it makes belongs to `parent` and
// goes with it.
class ISoundFactory : public Infrastructure::Services::IService {
public:
    // The engine sound of the car the race uses: its model's engine type's
    // synthesiser template, instantiated under `parent` at local position
    // zero. A type with no configuration throws std::out_of_range naming
    // "engineType".
    virtual Engine::Object* CreateEngineSound(Engine::Object& parent) = 0;
    // Child "BackMusic_Sample": the background music, looping through the
    // music group, already playing.
    virtual Engine::AudioSource* CreateBackgroundMusicSample(Engine::Object& parent) = 0;
    // Child "RaceWon_Sample": the race-won jingle through the music group,
    // not playing.
    virtual Engine::AudioSource* CreateRaceWonSample(Engine::Object& parent) = 0;
    // Child "RaceMusic_Sample": the race loop, looping through the race music
    // group, already playing (the mixer's race snapshot makes it heard).
    // Null where a factory has no race loop.
    virtual Engine::AudioSource* CreateRaceMusicSample(Engine::Object&) { return nullptr; }
};

} // namespace CodeBase::Services::Sound
