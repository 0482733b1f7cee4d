#pragma once

#include "cars/CarsFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "race/RaceFwd.h"

namespace CodeBase::Race {

// Counts the player's tricks into the lifetime statistics: on the player's
// car beside its CarController and TricksRotation (found when enabled),
// every twist of the car and every completed reverse turn or 360 spin is
// one trick. Listens only while enabled; without a statistics service
// (Construct not called yet) it counts nothing.
class PlayerStatsTracker final : public Engine::Component {
public:
    // The service must outlive the component.
    void Construct(IPlayerStatsService& playerStats) { _playerStats = &playerStats; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Count();

    IPlayerStatsService* _playerStats = nullptr;
    Engine::SubscriptionBag _tricks;
};

} // namespace CodeBase::Race
