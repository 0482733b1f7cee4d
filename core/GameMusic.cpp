/*
 * Moves the audio mixer between two named snapshots. PlayMenu and PlayRace differ only in the name
 * they hand to TransitionTo, and neither looks at the channel's on/off switch.
 */
#include "core/GameMusic.h"

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

namespace CodeBase::Services::Sound {

GameMusic::GameMusic(Engine::IPreferenceStore& preferences, Engine::AudioMixer* mixer, std::string menuSnapshot,
    std::string raceSnapshot)
    : GameSound(std::string(PreferenceKeyName), preferences)
    , _mixer(mixer)
    , _menuSnapshot(std::move(menuSnapshot))
    , _raceSnapshot(std::move(raceSnapshot))
{
    if (!_mixer)
        return;
    // Both names are checked once here, so a missing snapshot is logged at start-up and not at
    // each move.
    for (const std::string* name : {&_menuSnapshot, &_raceSnapshot}) {
        if (!_mixer->FindSnapshot(*name))
            Engine::Log::Warning("Sound", "The mixer has no snapshot \"" + *name + "\"; the music keeps its mix");
    }
}

void GameMusic::PlayMenu()
{
    TransitionTo(_menuSnapshot);
}

void GameMusic::PlayRace()
{
    TransitionTo(_raceSnapshot);
}

void GameMusic::TransitionTo(const std::string& snapshot)
{
    if (!_mixer)
        return;
    // The snapshot is looked up afresh for every move; a name the mixer lacks leaves the current
    // mix in place.
    if (Engine::AudioMixerSnapshot* target = _mixer->FindSnapshot(snapshot))
        target->TransitionTo(Duration);
}

} // namespace CodeBase::Services::Sound
