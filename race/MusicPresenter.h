#pragma once

#include "core/CoreFwd.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

// The race music: the background loop and the race-won jingle, both made by
// the sound factory under this object, which is shown only while the music
// channel is on.
class MusicPresenter : public Engine::Component {
public:
    static constexpr float FadeInStep = 0.1f; // volume gained per frame after the jingle

    void Construct(
        CodeBase::Services::Sound::ISoundFactory& factory, CodeBase::Services::Sound::IGameSoundReadOnly& gameMusic);

    // With music on: stops the background loop and plays the jingle; once
    // that has ended, the loop starts again from silence and rises to full
    // volume over ten frames.
    void OnRaceWon();

    Engine::AudioSource* BackgroundMusic() const { return _background.Get(); }
    Engine::AudioSource* RaceWonSample() const { return _raceWon.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    void Follow();
    static Engine::Routine RestoreBackground(MusicPresenter* self);

    CodeBase::Services::Sound::ISoundFactory* _factory = nullptr;
    CodeBase::Services::Sound::IGameSoundReadOnly* _music = nullptr;
    Engine::Handle<Engine::AudioSource> _background;
    Engine::Handle<Engine::AudioSource> _raceWon;
    Engine::Subscription _statusChanged;
    // The routine outlives deactivation of this object (it waits for the
    // jingle), so it runs on the world, and it is stopped when this goes.
    std::unique_ptr<Engine::RoutineRunner> _routines;
    Engine::RoutineHandle _restore;
};
