#pragma once

#include "core/CoreFwd.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

// The music: the background (menu) loop, the race loop beside it and the
// race-won jingle, all made by the sound factory under this object, which is
// shown only while the music channel is on. Both loops play all the time; the
// mixer's menu and race snapshots fade between them.
class MusicPresenter : public Engine::Component {
public:
    static constexpr float FadeInStep = 0.1f; // volume gained per frame after the jingle

    void Construct(
        CodeBase::Services::Sound::ISoundFactory& factory, CodeBase::Services::Sound::IGameSoundReadOnly& gameMusic);

    // With music on: stops both loops and plays the jingle; once that has
    // ended, the loops start again from silence and rise to full volume over
    // ten frames.
    void OnRaceWon();

    Engine::AudioSource* BackgroundMusic() const { return _background.Get(); }
    Engine::AudioSource* RaceWonSample() const { return _raceWon.Get(); }
    // Null when the factory makes no race loop.
    Engine::AudioSource* RaceMusic() const { return _raceMusic.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    void Follow();
    static Engine::Routine RestoreBackground(MusicPresenter* self);

    CodeBase::Services::Sound::ISoundFactory* _factory = nullptr;
    CodeBase::Services::Sound::IGameSoundReadOnly* _music = nullptr;
    Engine::Handle<Engine::AudioSource> _background;
    Engine::Handle<Engine::AudioSource> _raceWon;
    Engine::Handle<Engine::AudioSource> _raceMusic;
    Engine::Subscription _statusChanged;
    // The routine outlives deactivation of this object (it waits for the
    // jingle), so it runs on the world, and it is stopped when this goes.
    std::unique_ptr<Engine::RoutineRunner> _routines;
    Engine::RoutineHandle _restore;
};
