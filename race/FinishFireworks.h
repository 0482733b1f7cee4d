#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "core/CoreFwd.h"
#include "race/RaceFwd.h"
#include "track/TrackFwd.h"

namespace CodeBase::Race {

// The finish line's fireworks: the first racer in play to cross the line
// fires every cannon (bursts of coloured sparks on both sides of the road,
// with their bang), and the firing is recorded so that every replay fires
// them again at the same moment.
//
//     Attach(line, replay, clip)   once per built track, on its finish line
//     Fire()                       on the line's crossing (or by content)
//
// Without authored cannons two are made, one at each end of the line, from
// the width of the line's trigger.
class FinishFireworks final : public Engine::Component {
public:
    static constexpr float CannonHeight = 1.0f; // metres above the line's foot
    static constexpr int SparksPerCannon = 90;

    // Puts fireworks on the finish line's object (or finds those there) and
    // fires them when the line is crossed. `replay` and `bang` may be null;
    // the bang plays through `group` (null: the master group) and only while
    // `channel` (the sound-effects switch; null: always) is on.
    static FinishFireworks& Attach(Logic::Track::FinishLineCrossingObserver& line, IRaceReplay* replay,
        std::shared_ptr<const Engine::AudioClip> bang, const Engine::AudioMixerGroup* group = nullptr,
        const Services::Sound::IGameSoundReadOnly* channel = nullptr);

    void Fire();
    // The cannons again, as the replay shows them (nothing is recorded).
    void PlayCannons();
    int TimesFired() const { return _timesFired; }
    // Cannon volleys shown, in the race and in replays.
    int TimesShown() const { return _timesShown; }
    const std::vector<Engine::Handle<Engine::ParticleSystem>>& Cannons() const { return _cannons; }

    // Authored (or made by Attach).
    std::vector<Engine::Handle<Engine::ParticleSystem>> _cannons;

private:
    void MakeCannons(float roadWidth);

    IRaceReplay* _raceReplay = nullptr;
    const Services::Sound::IGameSoundReadOnly* _channel = nullptr;
    Engine::Handle<Engine::AudioSource> _bang;
    Engine::Subscription _crossed;
    int _timesFired = 0;
    int _timesShown = 0;
};

} // namespace CodeBase::Race
