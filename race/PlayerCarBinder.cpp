#include "race/PlayerCarBinder.h"

#include "cars/CarController.h"

void PlayerCarBinder::Construct(CodeBase::Services::Sound::ISoundFactory& soundFactory,
    CodeBase::Services::Sound::IGameSoundReadOnly& gameSoundFx, CodeBase::Race::IScoreProcessor& scores)
{
    _soundFactory = &soundFactory;
    _gameSoundFx = &gameSoundFx;
    _scores = &scores;
}

void PlayerCarBinder::Bind(CodeBase::Cars::Core::CarController& playerCar)
{
    _carSubscriptions.Clear();
    _car = Engine::MakeHandle(&playerCar);
    Bound.Invoke(playerCar);
}

void PlayerCarBinder::OnDestroy()
{
    _carSubscriptions.Clear();
    _car.Reset();
}
