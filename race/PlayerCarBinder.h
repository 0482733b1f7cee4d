#pragma once

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/scene/Component.h"

// Binds the player's car of each race to the scene: its sound, its trick
// scoring. It holds what the binding needs; the binding itself comes with
// the player's car.
class PlayerCarBinder : public Engine::Component {
public:
    void Construct(CodeBase::Services::Sound::ISoundFactory& soundFactory,
        CodeBase::Services::Sound::IGameSoundReadOnly& gameSoundFx, CodeBase::Race::IScoreProcessor& scores);

    bool IsConstructed() const { return _soundFactory != nullptr; }

private:
    CodeBase::Services::Sound::ISoundFactory* _soundFactory = nullptr;
    CodeBase::Services::Sound::IGameSoundReadOnly* _gameSoundFx = nullptr;
    CodeBase::Race::IScoreProcessor* _scores = nullptr;
};
