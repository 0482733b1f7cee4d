#include "race/RaceReplay.h"

#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"

namespace CodeBase::Race {

RaceReplay::RaceReplay(Infrastructure::ICoroutineRunner& runner, IGameProgressService& gameProgress,
    UI::IUIFactory& uiFactory, Services::PersistentProgress::IPersistentProgressService& progressService,
    IScoreProcessor& scoreProcessor)
    : _runner(runner)
    , _gameProgress(gameProgress)
    , _uiFactory(uiFactory)
    , _progressService(progressService)
    , _scoreProcessor(scoreProcessor)
{
}

void RaceReplay::Initialize()
{
    _recording = false;
    _actions.clear();
    _enabled = _systemMemoryMb > MinSystemMemoryMb && _progressService.Progress().LevelId >= MinLevel
        && !(_isBonusTrack && _isBonusTrack());
}

void RaceReplay::RecordAction(std::shared_ptr<IReplayAction> action)
{
    if (_recording && action)
        _actions.push_back(std::move(action));
}

void RaceReplay::SetDependencies(Services::Sound::ISoundService& soundService, MusicPresenter* musicPresenter)
{
    _soundService = &soundService;
    _musicPresenter = musicPresenter;
}

} // namespace CodeBase::Race
