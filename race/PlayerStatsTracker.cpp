/*
 * Listens to the trick events of the car on its own object and passes each one to the statistics
 * service as one trick, with subscriptions that last from enable to disable.
 */
#include "race/PlayerStatsTracker.h"

#include "cars/CarController.h"
#include "cars/TricksRotation.h"
#include "race/IPlayerStatsService.h"

namespace CodeBase::Race {

void PlayerStatsTracker::OnEnable()
{
    // Clearing first keeps a repeated enable from leaving two handlers on one event, which would
    // count a trick twice.
    _tricks.Clear();
    if (auto* car = GetComponent<Cars::Core::CarController>())
        _tricks += car->TwistPerformed.Subscribe([this] { Count(); });
    if (auto* tricks = GetComponent<Cars::Core::TricksRotation>()) {
        _tricks += tricks->BackwardPerformed.Subscribe([this] { Count(); });
        _tricks += tricks->Spin360Performed.Subscribe([this] { Count(); });
    }
}

void PlayerStatsTracker::OnDisable()
{
    _tricks.Clear();
}

void PlayerStatsTracker::Count()
{
    if (_playerStats)
        _playerStats->RegisterTrick();
}

} // namespace CodeBase::Race
