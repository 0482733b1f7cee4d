#pragma once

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
// flow: it is told when races are built, start and end, keeps the actions
// recorded during a race and never plays (IsPlaying stays false). Sampling
// the cars and playing them back come with the replay recorder.
class RaceReplay final : public IRaceReplay, public IRaceReplayState {
public:
    RaceReplay(Infrastructure::ICoroutineRunner& runner, IGameProgressService& gameProgress, UI::IUIFactory& uiFactory,
        Services::PersistentProgress::IPersistentProgressService& progressService, IScoreProcessor& scoreProcessor);

    void Initialize() override;
    void OnRaceStart() override { _recording = true; }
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
    std::vector<std::shared_ptr<IReplayAction>> _actions;
};

} // namespace CodeBase::Race
