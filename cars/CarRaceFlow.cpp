/*
 * Tracks the end of one car's race with two flags, _isFinished and _isLose, which Configure clears
 * and the checks set so that an outcome is reported once. The car's position drives the fall
 * checks, and the track measure drives progress and shortcut detection. Events go out before the
 * race data and the world are told in OnFinish, and the simulation is changed before either.
 */
#include "cars/CarRaceFlow.h"

#include "cars/CarSimulation.h"
#include "cars/IDriverProgress.h"
#include "engine/scene/Transform.h"
#include "cars/IRaceWorld.h"

namespace CodeBase::Cars::Core {

CarRaceFlow::CarRaceFlow(Engine::Transform& transform, CarSimulation& simulation, IDriverProgress* raceData,
    Race::IRaceWorld* world, Infrastructure::ICoroutineRunner& routineRunner)
    : _transform(&transform)
    , _simulation(&simulation)
    , _raceData(raceData)
    , _runner(&routineRunner)
    , _world(world)
{
}

void CarRaceFlow::Configure(const CarSetup& setup, bool isPlayer, Race::IRaceWorld* world)
{
    _world = world;
    _isPlayer = isPlayer;
    _id = setup.Id;
    _finishPos = setup.FinishPosition;
    _trackProgress = setup.TrackProgress;
    _isFinished = false;
    _isLose = false;
    _shortcutStartPercent = 0.0f;
}

void CarRaceFlow::CheckLosing()
{
    // With the finish at height 20, a car at 15.0 is still in the race and one at 14.99 has lost.
    if (_finishPos.y - _transform->Position().y <= FallLoseHeight || _isLose)
        return;
    _isLose = true;
    Fell();
    if (_isFinished)
        return; // a finished car that drops off the platform has still finished
    FellInRace();
    if (_isPlayer) {
        if (_world)
            _world->OnLose(_id);
    } else {
        Ended(true);
    }
    if (_raceData)
        _raceData->OnEndGame();
}

void CarRaceFlow::UpdateFalling()
{
    const Engine::Vector3 position = _transform->Position();
    if (position.y >= WorldBottomY)
        return;
    // A car that already lost through CheckLosing is not reported twice; it is just frozen and
    // lifted.
    if (!_isLose) {
        _isLose = true;
        Ended(true);
        if (_world)
            _world->OnLose(_id);
    }
    // Park the car just above the bottom so that this check does not fire again.
    _simulation->Freeze();
    _transform->SetPosition({position.x, WorldBottomResetY, position.z});
}

void CarRaceFlow::UpdateProgression()
{
    if (!_trackProgress)
        return;
    const bool accurate = _world && _world->IsMultiplayerRace();
    const float x = _trackProgress->ProgressionNormalizedAt(_transform->Position(), accurate);
    // Read before SetTrackPercent overwrites it, since the jump is measured against the last step:
    // 0.05 to 0.2 is 0.15 and raises suspicion, 0.3 to 0.42 is 0.12 and does not.
    const float previous = _raceData ? _raceData->TrackPercent() : 0.0f;
    if (accurate && x > ShortcutMinProgress && x - previous > ShortcutProgressJump) {
        _shortcutStartPercent = x;
        _runner->StartCoroutine(ShortcutCheck());
    }
    if (_raceData)
        _raceData->SetTrackPercent(x);
    // In the air the share is stored but not announced.
    if (_simulation->IsGrounded())
        TrackProgressed(x);
}

Engine::Routine CarRaceFlow::ShortcutCheck()
{
    co_await Engine::WaitForSeconds(ShortcutCheckDelay);
    // A jump the track measure took back within the delay was no shortcut.
    // Several checks may run side by side; each compares with the latest start.
    if (_raceData && _raceData->TrackPercent() >= _shortcutStartPercent)
        ShortcutTaken();
}

void CarRaceFlow::OnFinish()
{
    _simulation->SetGravityPower(FinishGravityPower);
    // Set before the events, so their handlers already see a finished car.
    _isFinished = true;
    _simulation->ApplyFinishForces();
    FinishSucceeded();
    if (!_isPlayer)
        Ended(false);
    if (_raceData)
        _raceData->OnEndGame();
    if (_world)
        _world->OnFinish(_id);
}

} // namespace CodeBase::Cars::Core
