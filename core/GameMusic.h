#pragma once

#include <string>
#include <string_view>

#include "core/GameSound.h"
#include "engine/audio/AudioFwd.h"

namespace CodeBase::Services::Sound {

// The music channel ("settings.music"). Besides its switch it moves the
// audio mixer between its menu and race snapshots, over one second each.
class GameMusic final : public GameSound {
public:
    static constexpr std::string_view PreferenceKeyName = "settings.music";
    static constexpr float Duration = 1.0f;

    // `mixer` may be null (a run without sound); a snapshot the mixer does not
    // have is logged once when the channel is built and its moves are skipped.
    GameMusic(Engine::IPreferenceStore& preferences, Engine::AudioMixer* mixer, std::string menuSnapshot,
        std::string raceSnapshot);

    void PlayMenu();
    void PlayRace();

private:
    void TransitionTo(const std::string& snapshot);

    Engine::AudioMixer* _mixer;
    std::string _menuSnapshot;
    std::string _raceSnapshot;
};

} // namespace CodeBase::Services::Sound
