/*
 * Handles a car's contact with a coin: the coin is marked as picked up and hidden, then the
 * reward, message, haptic pulse and effect follow, and Collected is raised last. Construct
 * supplies the services, and a null one merely skips its own step.
 */
#include "cars/CarCoinCollector.h"

#include "cars/CarController.h"
#include "cars/ICarMessages.h"
#include "cars/ICoinFx.h"
#include "cars/ICoinReward.h"
#include "core/HapticWrapper.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "track/ICoin.h"

namespace CodeBase::Cars::Core {

void CarCoinCollector::Construct(ICoinFx* coinFx, ICoinReward* reward, ICarMessages* messages,
    Services::Haptics::HapticWrapper* haptic)
{
    _coinFx = coinFx;
    _gameProgress = reward;
    _messages = messages;
    _haptic = haptic;
}

void CarCoinCollector::Awake()
{
    _car = Engine::MakeHandle(GetComponent<CarController>());
}

// Can still return null, so callers must check the result.
CarController* CarCoinCollector::Car()
{
    // The car component may be added after this one.
    if (!_car.Get())
        _car = Engine::MakeHandle(GetComponent<CarController>());
    return _car.Get();
}

void CarCoinCollector::OnTriggerEnter(Engine::Collider& other)
{
    Engine::Object& coinObject = *other.GetObject();
    if (coinObject.Tag() != CoinTag)
        return;
    // A tagged object without this component still counts, as a coin worth 1.
    auto* coin = coinObject.GetComponent<Logic::Track::ICoin>();
    // Two colliders of the car can enter one coin in the same step: count it once.
    if (coin && coin->IsCollected())
        return;
    if (coin)
        coin->PickUp();
    coinObject.SetActive(false);

    const Engine::Transform& transform = coinObject.GetTransform();
    const Engine::Vector3 position = transform.Position();
    const Engine::Vector3 forward = transform.Forward();
    const CarController* car = Car();
    // An inactive car earns nothing, but the coin still disappears and the feedback below still
    // runs.
    if (car && car->IsActive() && _gameProgress) {
        const int value = coin ? coin->Value() : 1;
        // Rewards are given one coin at a time: a value of 3 makes three calls, and zero or less
        // makes none.
        for (int i = 0; i < value; ++i)
            _gameProgress->PickupCoin();
    }
    if (_messages) {
        const float up = car && car->IsBonusTrack() ? BonusUpShift : NormalUpShift;
        _messages->ShowWorldMessage(
            std::string(PickupMessage), position + Engine::Vector3::Up() * up + forward * MessageForwardShift);
    }
    if (_haptic)
        _haptic->TriggerLightImpact();
    if (_coinFx)
        _coinFx->CollectCoin(position);
    Collected();
}

} // namespace CodeBase::Cars::Core
