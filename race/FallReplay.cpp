/*
 * Plays the fall in two independent parts, camera then sound, skipping whichever was not supplied.
 */
#include "race/FallReplay.h"

#include "core/ISoundService.h"

namespace CodeBase::Race {

// The scene is kept by reference and must outlive this action.
FallReplay::FallReplay(int frame, Services::Sound::ISoundService* soundService, const ReplayScene& scene)
    : _frame(frame)
    , _soundService(soundService)
    , _scene(scene)
{
}

void FallReplay::Play()
{
    if (_scene.toDeadCamera)
        _scene.toDeadCamera(FallCameraBlend);
    if (_soundService) {
        _soundService->Music().PlayMenu();
        _soundService->SoundFx().FadeOut();
    }
}

} // namespace CodeBase::Race
