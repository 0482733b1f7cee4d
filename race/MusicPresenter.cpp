/*
 * Plays the race's music and gives way to the jingle on a win. Start builds the three sources and
 * ties this object's active state to the music channel; OnRaceWon then stops the loops and leaves
 * their return to a routine. Construct has to come before Start, which otherwise builds nothing
 * and leaves OnRaceWon without effect.
 */
#include "race/MusicPresenter.h"

#include <algorithm>

#include "core/IGameSoundReadOnly.h"
#include "core/ISoundFactory.h"
#include "engine/audio/AudioSource.h"

void MusicPresenter::Construct(
    CodeBase::Services::Sound::ISoundFactory& factory, CodeBase::Services::Sound::IGameSoundReadOnly& gameMusic)
{
    _factory = &factory;
    _music = &gameMusic;
}

void MusicPresenter::Start()
{
    if (!_factory || !_music)
        return;
    _routines = std::make_unique<Engine::RoutineRunner>(GetWorld());
    _background = Engine::MakeHandle(_factory->CreateBackgroundMusicSample(*GetObject()));
    _raceWon = Engine::MakeHandle(_factory->CreateRaceWonSample(*GetObject()));
    _raceMusic = Engine::MakeHandle(_factory->CreateRaceMusicSample(*GetObject()));
    _statusChanged = _music->StatusChanged().Subscribe([this] { Follow(); });
    // The subscription reports only later changes, so the present state is applied here.
    Follow();
}

void MusicPresenter::OnDestroy()
{
    // The callback and the routine both use this object, so both are ended before it goes.
    _statusChanged.Reset();
    _routines.reset();
}

void MusicPresenter::Follow()
{
    GetObject()->SetActive(_music->IsEnabled());
}

void MusicPresenter::OnRaceWon()
{
    if (!_music || !_music->IsEnabled() || !_routines)
        return;
    if (Engine::AudioSource* background = _background.Get())
        background->Stop();
    if (Engine::AudioSource* race = _raceMusic.Get())
        race->Stop();
    if (Engine::AudioSource* jingle = _raceWon.Get())
        jingle->Play();
    // A second win during the fade ends the first routine, or two of them would set the volumes.
    _routines->Stop(_restore);
    _restore = _routines->Start(RestoreBackground(this));
}

Engine::Routine MusicPresenter::RestoreBackground(MusicPresenter* self)
{
    co_await Engine::WaitForFrame();
    co_await Engine::WaitWhile([self] {
        // A jingle source that is gone ends the wait as well.
        Engine::AudioSource* jingle = self->_raceWon.Get();
        return jingle && jingle->IsPlaying();
    });
    Engine::AudioSource* background = self->_background.Get();
    if (!background)
        co_return;
    float volume = 0.0f;
    background->SetVolume(volume);
    background->Play();
    if (Engine::AudioSource* race = self->_raceMusic.Get()) {
        race->SetVolume(volume);
        race->Play();
    }
    while (volume < 1.0f) {
        co_await Engine::WaitForFrame();
        // Ten steps of 0.1 add up to slightly more than 1 in float; the cap makes the last volume
        // exactly 1.
        volume = std::min(1.0f, volume + FadeInStep);
        // Looked up again after each wait, since a source may have gone in the meantime.
        if (Engine::AudioSource* source = self->_background.Get())
            source->SetVolume(volume);
        if (Engine::AudioSource* source = self->_raceMusic.Get())
            source->SetVolume(volume);
    }
}
