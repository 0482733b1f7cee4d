/*
 * Plays the finish in a fixed order, sound before picture, and skips any service or scene callback
 * that is not set.
 */
#include "race/FinishReplay.h"

#include "core/ISoundService.h"
#include "race/MusicPresenter.h"

namespace CodeBase::Race {

// The scene is kept by reference, not copied, so it must outlive this action.
FinishReplay::FinishReplay(
    int frame, Services::Sound::ISoundService* soundService, MusicPresenter* musicPresenter, const ReplayScene& scene)
    : _frame(frame)
    , _soundService(soundService)
    , _musicPresenter(musicPresenter)
    , _scene(scene)
{
}

void FinishReplay::Play()
{
    if (_soundService) {
        _soundService->Music().PlayMenu();
        _soundService->SoundFx().FadeOut();
    }
    if (_musicPresenter && _scene.isWin && _scene.isWin())
        _musicPresenter->OnRaceWon();
    if (_scene.hideSteeringWheel)
        _scene.hideSteeringWheel();
    if (_scene.finishSlowMotion)
        _scene.finishSlowMotion();
    if (_scene.toFinishCamera)
        _scene.toFinishCamera();
}

} // namespace CodeBase::Race
