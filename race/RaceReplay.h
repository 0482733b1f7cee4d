#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "race/IRaceReplay.h"

namespace CodeBase::UI {
class IUIFactory;
}

namespace CodeBase::Race {

// The replay of the last race. What exists so far is its place in the game
// flow and its gates: it is told when races are built, start and end, and
// keeps the actions recorded during a race, but only where a replay is
// offered at all: on devices with more than 1024 MB of memory, from
// campaign level 6 on, and not on bonus tracks. It never plays (IsPlaying
// stays false); sampling the cars and playing them back come with the
// replay recorder.
class RaceReplay final : public IRaceReplay, public IRaceReplayState {
public:
    static constexpr int MinSystemMemoryMb = 1024; // a replay needs more than this
    static constexpr int MinLevel = 6;

    RaceReplay(Infrastructure::ICoroutineRunner& runner, IGameProgressService& gameProgress, UI::IUIFactory& uiFactory,
        Services::PersistentProgress::IPersistentProgressService& progressService, IScoreProcessor& scoreProcessor);

    // The device's memory in MB (the replay keeps a whole race in memory).
    void SetSystemMemory(int megabytes) { _systemMemoryMb = megabytes; }
    // Whether the race just built is a bonus track (the race world knows);
    // without one no track counts as a bonus track.
    void SetBonusTrackQuery(std::function<bool()> isBonusTrack) { _isBonusTrack = std::move(isBonusTrack); }
    // The race just built passed the gates (decided by Initialize).
    bool IsEnabled() const { return _enabled; }

    void Initialize() override;
    void OnRaceStart() override { _recording = _enabled; }
    void OnRaceEnd() override { _recording = false; }
    void RecordAction(std::shared_ptr<IReplayAction> action) override;
    void RemoveReplayButton() override { }
    void SetDependencies(Services::Sound::ISoundService& soundService, MusicPresenter* musicPresenter) override;
    IRaceReplayState& State() override { return *this; }
    bool IsPlaying() const override { return false; }

    bool IsRecording() const { return _recording; }
    std::size_t ActionCount() const { return _actions.size(); }

private:
    Infrastructure::ICoroutineRunner& _runner;
    IGameProgressService& _gameProgress;
    UI::IUIFactory& _uiFactory;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    IScoreProcessor& _scoreProcessor;
    Services::Sound::ISoundService* _soundService = nullptr;
    MusicPresenter* _musicPresenter = nullptr;
    bool _recording = false;
    bool _enabled = false;
    int _systemMemoryMb = 0;
    std::function<bool()> _isBonusTrack;
    std::vector<std::shared_ptr<IReplayAction>> _actions;
};

} // namespace CodeBase::Race
