#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "core/CoreFwd.h"
#include "race/RaceFwd.h"
#include "track/TrackFwd.h"

namespace CodeBase::Race {

// The crowd at the finish: two stands of spectators, one on each side of
// the road around the finish line (a PeopleSpawner with a PeopleLODSystem),
// their murmur growing louder as the camera comes near, and their cheer and
// applause when the first racer in play crosses the line (recorded, so the
// replay cheers again at the same moment).
//
//     Attach(line, replay, sounds)   once per built track, on its finish line
class FinishCrowd final : public Engine::Component {
public:
    static constexpr int RowsPerSide = 2;
    static constexpr float RowSpacing = 1.2f; // metres between rows
    static constexpr float StandGap = 3.5f; // metres from the road's edge to the first row
    static constexpr float StandFrom = -12.0f; // metres along the road from the line
    static constexpr float StandTo = 14.0f;
    static constexpr float SeatSpacing = 1.3f; // metres between neighbours
    static constexpr float HearingDistance = 140.0f; // metres: the murmur fades to nothing here
    // A spectator's static body is not drawn while shorter than this share of
    // the view's height (three pixels of a 960-pixel screen, some 300 m down
    // the race camera's wide lens): seen from the start line the whole crowd
    // covers a few pixels, yet costs more vertices than the road.
    static constexpr float SmallestOnScreen = 0.003f;

    // The crowd is heard through `group` and only while `channel` (the
    // sound-effects switch) is on; null: the master group, always on. The
    // game passes the master group: the effects group fades out at the
    // player's finish, which is when the crowd cheers loudest.
    struct Sounds {
        std::shared_ptr<const Engine::AudioClip> cheer;
        std::shared_ptr<const Engine::AudioClip> ambience;
        const Engine::AudioMixerGroup* group = nullptr;
        const Services::Sound::IGameSoundReadOnly* channel = nullptr;
    };

    // Builds the crowd beside the line's object (or finds it) and cheers on
    // the line's crossing. `replay` may be null; `camera` drives the level of
    // detail and the murmur's volume; `seed` chooses the crowd's looks.
    static FinishCrowd& Attach(Logic::Track::FinishLineCrossingObserver& line, IRaceReplay* replay,
        const Sounds& sounds, Engine::Transform* camera, int seed);

    void Cheer();
    int Spectators() const { return _spectators; }
    int TimesCheered() const { return _timesCheered; }

    void Update() override;

private:
    void Build(float roadWidth, Engine::Transform* camera, int seed);
    void PlayCheer();

    IRaceReplay* _raceReplay = nullptr;
    const Services::Sound::IGameSoundReadOnly* _channel = nullptr;
    Engine::Handle<Engine::AudioSource> _cheer;
    Engine::Handle<Engine::AudioSource> _ambience;
    Engine::Handle<Engine::Object> _camera; // the camera's object
    Engine::Subscription _crossed;
    int _spectators = 0;
    int _timesCheered = 0;
};

} // namespace CodeBase::Race
