#pragma once

#include "core/CoreFwd.h"
#include "race/IReplayAction.h"
#include "race/ReplayScene.h"

namespace CodeBase::Race {

// The player's fall as a playback reaches it: the fall camera over 1.5 s,
// menu music and the effects fading.
class FallReplay final : public IReplayAction {
public:
    static constexpr float FallCameraBlend = 1.5f;

    FallReplay(int frame, Services::Sound::ISoundService* soundService, const ReplayScene& scene);
    int Frame() const override { return _frame; }
    void Play() override;

private:
    int _frame;
    Services::Sound::ISoundService* _soundService;
    const ReplayScene& _scene;
};

} // namespace CodeBase::Race
