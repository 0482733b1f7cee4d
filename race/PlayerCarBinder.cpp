#include "race/PlayerCarBinder.h"

void PlayerCarBinder::Construct(CodeBase::Services::Sound::ISoundFactory& soundFactory,
    CodeBase::Services::Sound::IGameSoundReadOnly& gameSoundFx, CodeBase::Race::IScoreProcessor& scores)
{
    _soundFactory = &soundFactory;
    _gameSoundFx = &gameSoundFx;
    _scores = &scores;
}
