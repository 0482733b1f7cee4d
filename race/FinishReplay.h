#pragma once

#include "core/CoreFwd.h"
#include "race/IReplayAction.h"
#include "race/ReplayScene.h"

class MusicPresenter;

namespace CodeBase::Race {

// The player's finish as a playback reaches it: menu music and the effects
// fading, the race-won jingle when the race was won, the steering wheel
// hidden, the finish slow motion and the finish camera flight.
class FinishReplay final : public IReplayAction {
public:
    // The sound service and presenter may be null (nothing is heard then).
    FinishReplay(int frame, Services::Sound::ISoundService* soundService, MusicPresenter* musicPresenter,
        const ReplayScene& scene);
    int Frame() const override { return _frame; }
    void Play() override;

private:
    int _frame;
    Services::Sound::ISoundService* _soundService;
    MusicPresenter* _musicPresenter;
    const ReplayScene& _scene;
};

} // namespace CodeBase::Race
