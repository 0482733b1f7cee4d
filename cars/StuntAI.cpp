/*
 * Makes a rival do stunts during a race. The driver's RaceStarted event draws a number of tricks
 * and starts TrickLoop, which waits, checks that the moment suits and then reverses or spins. A
 * spin first sways the car through SteeringOffset, then hands over to TricksRotation. Disabling
 * the component or starting another race stops the routines and clears the offset.
 */
#include "cars/StuntAI.h"

#include <cmath>

#include "cars/IStuntDriver.h"
#include "cars/TricksRotation.h"
#include "core/GameFeatures.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"

namespace CodeBase::Cars::Core {

namespace {
constexpr const char* LogTag = "Stunts";
constexpr float NoTrickWait = 3.0f; // seconds until the next look for a moment
constexpr float MaxSteeringForTrick = 0.6f;
constexpr int ReverseChancePercent10 = 6; // of 10: reverse, else spin
// The spin stunt's steering nudge: swing the input a little to the other
// side, then let it settle back before the spin.
constexpr float SwingTarget = 0.15f;
constexpr float SwingRate = 0.22f;
constexpr float AlignRate = 0.4f;
constexpr float SettleDistance = 0.05f;
} // namespace

void StuntAI::Awake()
{
    if (!StaticData::GameFeatures::StuntAIEnabled) {
        SetEnabled(false);
        return;
    }
    _mainAi = GetComponent<IStuntDriver>();
    _tricksRotation = GetComponent<TricksRotation>();
    if (!_mainAi || !_tricksRotation) {
        Engine::Log::Error(LogTag, "a rival's stunts need its driver and the car's tricks on its object");
        return;
    }
    _raceStarted = _mainAi->RaceStarted.Subscribe([this] { OnRaceStarted(); });
    _tricksRotation->SetupDriveDirection(_driveDirection);
}

void StuntAI::OnDisable()
{
    _routines.StopAll();
    SteeringOffset = 0.0f;
}

int StuntAI::Range(int minInclusive, int maxInclusive)
{
    if (!_random) {
        // Returning the minimum makes the first draw in OnRaceStarted 0, so no trick is planned.
        Engine::Log::Warning(LogTag, "no generator given; the rival does no stunts");
        return minInclusive;
    }
    return _random->Range(minInclusive, maxInclusive + 1);
}

int StuntAI::RandomDelay()
{
    return Range(4, 11);
}

void StuntAI::OnRaceStarted()
{
    if (!Enabled() || !_mainAi)
        return;
    _routines.StopAll();
    SteeringOffset = 0.0f;
    // The first draw is 0 or 1, so about half the races have no stunts and the others have one to
    // three.
    const int spins = Range(0, 1);
    _possibleTricksCount = spins * Range(1, 3);
    // Multiplying by the driver's Id spreads the rivals out: a delay of 5 s with Id 2 means a
    // first wait of 10 s.
    if (_possibleTricksCount > 0)
        _routines.Start(TrickLoop(this, static_cast<float>(RandomDelay() * _mainAi->Id())));
}

bool StuntAI::CanMakeTrick() const
{
    return std::fabs(_mainAi->SteeringAngle()) < MaxSteeringForTrick
        && _mainAi->DistanceToPlayerNormalized() < PlayerDeltaDistanceThreshold
        && !_tricksRotation->TrickIsNotPossible();
}

Engine::Routine StuntAI::TrickLoop(StuntAI* self, float firstWait)
{
    float wait = firstWait;
    while (self->_possibleTricksCount > 0) {
        co_await Engine::WaitForSeconds(wait);
        wait = NoTrickWait;
        // An unsuitable moment uses up no trick; the loop looks again after NoTrickWait.
        if (!self->CanMakeTrick())
            continue;
        const bool reverse
            = StaticData::GameFeatures::ReverseDriveControlEnabled && self->Range(0, 9) < ReverseChancePercent10;
        if (reverse) {
            self->MakeReverseTrick();
        } else {
            co_await SpinStunt(self);
            self->_possibleTricksCount -= 1;
        }
        wait = static_cast<float>(self->RandomDelay());
    }
}

Engine::Routine StuntAI::Make360Turn()
{
    return SpinStunt(this);
}

Engine::Routine StuntAI::SpinStunt(StuntAI* self)
{
    const float steering = self->_mainAi->SteeringAngle();
    const int side = steering < 0.0f ? 1 : -1;
    // A steering of -0.3 gives side 1 and a target of 0.45, which outweighs the steering by 0.15
    // the other way. The gap shrinks by 22 percent a frame and falls below 0.05 after nine frames;
    // the second loop then needs five to settle.
    const float target = static_cast<float>(side) * SwingTarget - steering;
    while (std::fabs(self->SteeringOffset - target) > SettleDistance) {
        self->SteeringOffset += (target - self->SteeringOffset) * SwingRate;
        co_await Engine::WaitForFrame();
    }
    while (std::fabs(self->SteeringOffset) > SettleDistance) {
        self->SteeringOffset -= self->SteeringOffset * AlignRate;
        co_await Engine::WaitForFrame();
    }
    self->SteeringOffset = 0.0f;
    self->_tricksRotation->ForceTurn360(side);
}

} // namespace CodeBase::Cars::Core
