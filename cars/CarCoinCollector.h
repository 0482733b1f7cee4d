#pragma once

#include <string_view>

#include "cars/CarController.h"
#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// Collects the coins on the track for the player's car (on the car's object
// beside CarController). On entering a trigger tagged "coin": the coin
// disappears; if the car is still in the race its reward grows by the coin's
// value; a "+1" pop-up shows 6 m ahead along the coin's forward, 1 m above it
// (3 m on a bonus track); a light pulse, the pick-up particles and
// Collected (the coin chime) follow. A car that fell out still clears the
// coins it touches and plays their feedback, but earns nothing.
//
// Construct is called by whoever builds the player's car; every service may
// be null (that part is skipped) and must outlive the race.
class CarCoinCollector : public Engine::Component {
public:
    static constexpr std::string_view CoinTag = "coin";
    static constexpr std::string_view PickupMessage = "+1";
    static constexpr float MessageForwardShift = 6.0f; // metres
    static constexpr float NormalUpShift = 1.0f;
    static constexpr float BonusUpShift = 3.0f;

    void Construct(ICoinFx* coinFx, ICoinReward* reward, ICarMessages* messages = nullptr,
        Services::Haptics::HapticWrapper* haptic = nullptr);

    Engine::Event<> Collected;

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    CarController* Car();
    Engine::Handle<CarController> _car;
    ICoinFx* _coinFx = nullptr;
    ICoinReward* _gameProgress = nullptr;
    ICarMessages* _messages = nullptr;
    Services::Haptics::HapticWrapper* _haptic = nullptr;
};

} // namespace CodeBase::Cars::Core
