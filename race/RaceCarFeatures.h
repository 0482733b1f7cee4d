#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "cars/CarSoundRig.h"
#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/audio/AudioFwd.h"

namespace CodeBase::Race {

// What the race's cars get from the scene above the race when they are made
// (the gameplay scene root fills it). Every entry may be left empty: that
// feature is then skipped (no presenter factory keeps the drift-only
// presenter, no clips build no sound, no coin effect plays no sparkle). All
// pointed-to services must outlive the race's cars.
struct RaceCarFeatures {
    using PresenterFactory = std::function<std::unique_ptr<Cars::Core::ICarPresenter>(Cars::Core::CarController&)>;

    // The player's car's feedback (scores, HUD, haptics, cameras).
    PresenterFactory PlayerPresenter;
    // The coin pick-up sparkle, the "+1" pop-up and the pulse.
    Cars::Core::ICoinFx* CoinFx = nullptr;
    Cars::Core::ICarMessages* CoinMessages = nullptr;
    Services::Haptics::HapticWrapper* Haptic = nullptr;
    // The player's car's sound parts (bound to the sound service by the
    // player-car binder) and the mixer group they play through.
    std::optional<Cars::Core::CarSoundClips> SoundClips;
    const Engine::AudioMixerGroup* SoundGroup = nullptr;
};

} // namespace CodeBase::Race
