/*
 * Connects each new player car to the camera follower, the score processor and the car's own sound
 * wrapper, then announces it. Construct keeps plain pointers to the services, so they must stay
 * alive while the binder uses them. Bind passes over a part whose component or service is absent
 * and still raises the event.
 */
#include "race/PlayerCarBinder.h"

#include "cars/CarController.h"
#include "cars/CarSoundWrapper.h"
#include "cars/IScoreProcessor.h"
#include "cars/TricksRotation.h"
#include "engine/scene/Object.h"
#include "race/PlayerCarFollower.h"

void PlayerCarBinder::Construct(CodeBase::Services::Sound::ISoundFactory& soundFactory,
    CodeBase::Services::Sound::IGameSoundReadOnly& gameSoundFx, CodeBase::Race::IScoreProcessor& scores)
{
    _soundFactory = &soundFactory;
    _gameSoundFx = &gameSoundFx;
    _scores = &scores;
}

void PlayerCarBinder::Bind(CodeBase::Cars::Core::CarController& playerCar)
{
    // Cleared before the new handlers are added, so tricks of an earlier car no longer score.
    _carSubscriptions.Clear();
    _car = Engine::MakeHandle(&playerCar);
    Engine::Object* followerObject = _cameraFollower.Get();
    if (auto* follower
        = followerObject ? followerObject->GetComponent<CodeBase::Race::PlayerCarFollower>() : nullptr) {
        follower->SetTarget(&playerCar);
        // Puts the anchors on the new car at once instead of at the next physics step.
        follower->Sync();
    }
    if (auto* tricks = playerCar.GetComponent<CodeBase::Cars::Core::TricksRotation>(); tricks && _scores) {
        _carSubscriptions += tricks->BackwardPerformed.Subscribe([this] {
            if (_scores)
                _scores->ForReverseDrift();
        });
        _carSubscriptions += tricks->Spin360Performed.Subscribe([this] {
            if (_scores)
                _scores->ForSpin360();
        });
    }
    // Construct sets both sound pointers together, so testing the factory covers the channel too.
    if (auto* sound = playerCar.GetComponentInChildren<CodeBase::Cars::Core::CarSoundWrapper>(true);
        sound && _soundFactory)
        sound->Construct(*_soundFactory, *_gameSoundFx);
    Bound.Invoke(playerCar);
}

void PlayerCarBinder::OnDestroy()
{
    _carSubscriptions.Clear();
    _car.Reset();
}
