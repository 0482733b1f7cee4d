#pragma once

#include "core/GameMusic.h"
#include "core/GameSoundFx.h"
#include "core/GameSoundType.h"
#include "core/IService.h"

namespace CodeBase::Services::Sound {

// The two sound channels, for the whole run.
class ISoundService : public Infrastructure::Services::IService {
public:
    virtual GameSoundFx& SoundFx() = 0;
    virtual GameMusic& Music() = 0;
    // The music channel for GameMusic, the effects channel for SoundFx; any
    // other value throws std::out_of_range naming "soundType".
    virtual IGameSound& GetGameSound(GameSoundType soundType) = 0;
};

} // namespace CodeBase::Services::Sound
