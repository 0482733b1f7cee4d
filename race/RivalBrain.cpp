/*
 * Drives a rival car through two separate paths. While the rival is active, each physics step
 * records its share of the track and turns the route steering plus any stunt offset into car
 * input. UpdatePlayerRaceData compares that share with the player's and eases the car's speed
 * scale towards a catch-up target. Initialize comes first: it draws the rival's skill, wires the
 * car's callbacks and hides the object.
 */
#include "race/RivalBrain.h"

#include <algorithm>

#include "cars/CarController.h"
#include "cars/IPlayerRaceEvents.h"
#include "cars/StuntAI.h"
#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "race/DriverProgress.h"
#include "track/TrackNavigator.h"
#include "track/TrackPath.h"

namespace CodeBase::Race {

RivalBrain::CatchUp RivalBrain::CatchUpTarget(
    float playerShare, float ownShare, float base, float assist, bool slowdownAllowed)
{
    float gap = GapScale * (playerShare - ownShare);
    if (!(gap == gap)) // NaN from a broken share: no pull either way
        gap = 0.0f;
    if (slowdownAllowed) {
        gap = std::clamp(gap, -SlowdownClamp, SlowdownClamp);
        if (gap > 0.0f)
            return {gap, base + gap * assist};
        // Ahead of the player, only 0.3 of the assist applies, so easing off is gentler than
        // catching up. Shares 0.3 and 0.4 give a gap of -0.19; with base 0.95 and assist 0.6 the
        // target is about 0.916.
        if (gap < 0.0f)
            return {gap, base + gap * assist * AheadAssistShare};
        return {gap, base};
    }
    // The lower bound is positive, so without slowdown even a leading rival, or one whose gap was
    // NaN, aims a little above its base when the assist is positive.
    gap = std::clamp(gap, MinCatchUp, MaxCatchUp);
    return {gap, base + gap * assist};
}

DriverProgress* RivalBrain::RaceData() const
{
    if (!_raceData)
        _raceData = Engine::MakeHandle(GetObject()->GetComponent<DriverProgress>());
    return _raceData.Get();
}

Cars::Core::CarController* RivalBrain::Car() const
{
    if (!_car)
        _car = Engine::MakeHandle(GetObject()->GetComponent<Cars::Core::CarController>());
    return _car.Get();
}

void RivalBrain::Initialize(Cars::Core::CarSetup setup, bool rivalSlowdownAllowed, float globalDifficulty,
    Cars::Core::IPlayerRaceEvents* playerEvents, Engine::Random& random)
{
    _random = &random;
    _rivalSlowdownAllowed = rivalSlowdownAllowed;
    _id = setup.Id;
    _isActive = false;
    _modelShown = false;
    // A reveal or shortcut timer left from an earlier setup would otherwise act on this one.
    _routines.StopAll();

    // The previous player's car may be gone: the subscription is dropped
    // here and never called on a freed car.
    _shortcutSubscription.Reset();
    if (playerEvents)
        _shortcutSubscription = playerEvents->ShortcutTaken.Subscribe([this] { OnShortcutTaken(); });

    // The four draws share one generator, so changing their order changes the rival a given seed
    // produces.
    const float maxAngle = random.Range(56.0f, 72.0f);
    const float targetAngleSpeed = random.Range(0.013f, 0.017f);
    _steering.SetShape(maxAngle, targetAngleSpeed);
    _steering.Reset();
    const float k = globalDifficulty * 4.0f;
    // Difficulty adds at most 0.03, reached at 0.25; a difficulty of 0.1 adds 0.012, and a
    // negative one adds nothing.
    _baseSpeedMultiplier = random.Range(0.93f, 1.0f) + (k >= 0.0f ? 0.03f * std::min(k, 1.0f) : 0.0f);
    _speedMultiplier = _baseSpeedMultiplier;
    _assistSpeedMultiplier = random.Range(0.1f, 1.0f);

    // Set before the setup is handed over, so the car starts from the same scale that the catch-up
    // later adjusts.
    setup.SpeedScale = _speedMultiplier;
    Cars::Core::CarController* car = Car();
    if (!car)
        throw std::logic_error("RivalBrain needs a CarController on its object");
    car->SetupAsOpponent(
        setup, [] { }, [this] { if (auto* n = _steering.Navigator()) n->SetShortcut(false); },
        [this](bool isLose) { OnEndGame(isLose); });
    GetObject()->SetActive(false);
    if (DriverProgress* record = RaceData())
        record->Initialize(false);
}

void RivalBrain::SetupNavigator(const Logic::Track::TrackRoute* route)
{
    Cars::Core::CarController* car = Car();
    const Engine::Transform& transform = GetObject()->GetTransform();
    _steering.SetRoute(route, car ? car->Position() : transform.Position(), transform.Forward());
}

void RivalBrain::DisplayCar()
{
    Cars::Core::CarController* car = Car();
    // The model is hidden before the object is activated, so the car does not appear ahead of its
    // reveal. Initialize has already made sure that a car exists.
    car->HideCarModel();
    GetObject()->SetActive(true);
    const float delay = _random ? _random->Range(0.5f, 1.0f) : 0.5f;
    _routines.Start(RevealAfter(this, delay));
}

Engine::Routine RivalBrain::RevealAfter(RivalBrain* self, float seconds)
{
    co_await Engine::WaitForSeconds(seconds);
    if (Cars::Core::CarController* car = self->Car())
        car->ShowCarModel();
    self->_modelShown = true;
    // The progress record starts at the reveal, not in StartRace.
    if (DriverProgress* record = self->RaceData())
        record->OnStartRace(1.0f, false);
}

void RivalBrain::StartRace()
{
    if (Cars::Core::CarController* car = Car())
        car->StartRace();
    RaceStarted.Invoke();
    // Set last, so listeners to RaceStarted still see the rival as inactive.
    _isActive = true;
}

void RivalBrain::FixedUpdate()
{
    if (!_isActive)
        return;
    Cars::Core::CarController* car = Car();
    if (!car)
        return;
    const Engine::Vector3 position = car->Position();
    if (_trackPath) {
        if (DriverProgress* record = RaceData())
            record->SetTrackPercent(_trackPath->ProgressionNormalizedAt(position, false));
    }
    const float steering = _steering.Step(position, car->VelocityDirection());
    // The flag also remembers that no StuntAI was found, which spares a search every step. One
    // added after the first active step is therefore not picked up.
    if (!_stuntLooked) {
        _stunt = Engine::MakeHandle(GetObject()->GetComponent<Cars::Core::StuntAI>());
        _stuntLooked = true;
    }
    const Cars::Core::StuntAI* stunt = _stunt.Get();
    // The car's input has the opposite sign to the route steering: 0.2 plus an offset of 0.3 is
    // sent as -0.5.
    car->Input().Set(-(steering + (stunt ? stunt->SteeringOffset : 0.0f)));
}

void RivalBrain::UpdatePlayerRaceData(float playerDistance)
{
    const DriverProgress* record = RaceData();
    // Without a progress record the rival counts as being at the start of the track.
    const CatchUp step = CatchUpTarget(playerDistance, record ? record->TrackPercent() : 0.0f, _baseSpeedMultiplier,
        _assistSpeedMultiplier, _rivalSlowdownAllowed);
    _distanceToPlayerNormalized = step.gap;
    // Covers 2% of the remaining difference per call, so the pace of change depends on how often
    // this runs. From 0.95 towards 1.43, one call gives 0.9596.
    _speedMultiplier += (step.target - _speedMultiplier) * SpeedFollowRate;
    if (Cars::Core::CarController* car = Car())
        car->SetRaceSpeedScale(_pace->SpeedScale(_speedMultiplier));
}

void RivalBrain::OnShortcutTaken()
{
    Logic::Track::TrackNavigator* navigator = _steering.Navigator();
    if (!AllowedShortcut || !_isActive || !navigator || !_random)
        return;
    // Drawn only after the checks above, so an ignored shortcut uses up no random number.
    if (_random->Range(1, 10) > 5) {
        navigator->SetShortcut(true);
        _routines.Start(ClearShortcutAfter(this, ShortcutFollowSeconds));
    }
}

Engine::Routine RivalBrain::ClearShortcutAfter(RivalBrain* self, float seconds)
{
    co_await Engine::WaitForSeconds(seconds);
    // Fetched after the wait, not held across it, so a route set in the meantime is respected.
    if (Logic::Track::TrackNavigator* navigator = self->_steering.Navigator())
        navigator->SetShortcut(false);
}

void RivalBrain::OnEndGame(bool isLose)
{
    // Cleared first, so later physics steps overwrite neither the reset input nor the final share
    // below: 0 for a loss, 1 otherwise.
    _isActive = false;
    if (Cars::Core::CarController* car = Car())
        car->Input().Reset();
    if (DriverProgress* record = RaceData())
        record->SetTrackPercent(isLose ? 0.0f : 1.0f);
}

void RivalBrain::OnDestroy()
{
    // The subscribed callback captures this object, so it must not outlive it.
    _shortcutSubscription.Reset();
}

} // namespace CodeBase::Race
