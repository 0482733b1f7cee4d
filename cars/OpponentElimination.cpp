/*
 * Takes a car from hit to knocked out exactly where authority lies. MarkAsCollided records a
 * contact as a flag and a time; OnFell reads the flag, ConfirmElimination reads the time. Explode,
 * ConfirmElimination and OnFell check _isEliminated and then go through Eliminate, which applies
 * the outcome, raises Eliminated and plays effects with physics. Without authority, Explode only
 * raises EliminationRequested, and PlayEliminationFx shows the result with no outcome, event or
 * push. OnEnable clears the state for the next race.
 */
#include "cars/OpponentElimination.h"

#include "cars/CarController.h"
#include "cars/ICarFireFx.h"
#include "cars/IDriverProgress.h"
#include "core/GameFeatures.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

using Engine::Vector3;

namespace {
// Multipliers on the base impulses in PlayEffects. A force of 0 also skips the torque and the
// changes to the body's mass and drag.
struct FxStrength {
    bool explosion;
    float force;
    float torque;
    float fire;
};
FxStrength StrengthOf(EliminationType type)
{
    switch (type) {
    case EliminationType::Exploded: return {true, 1.0f, 1.0f, 1.0f};
    case EliminationType::Damaged: return {false, 0.35f, 0.7f, 0.35f};
    case EliminationType::Fallen: break;
    }
    // Fallen, like a value outside the enum, gets no explosion, push or fire.
    return {false, 0.0f, 0.0f, 0.0f};
}
} // namespace

void OpponentElimination::Awake()
{
    if (!StaticData::GameFeatures::Eliminator) {
        SetEnabled(false);
        return;
    }
    _rigidbody = Engine::MakeHandle(GetComponent<Engine::Rigidbody>());
    BindCar();
}

void OpponentElimination::Start()
{
    // A car assembled piece by piece gets its controller after this component.
    BindCar();
}

void OpponentElimination::BindCar()
{
    // Awake and Start both come here, so a car that is already bound must not be subscribed to
    // twice.
    if (_car.Get())
        return;
    CarController* car = GetComponent<CarController>();
    _car = Engine::MakeHandle(car);
    if (car)
        _fell = car->Fell.Subscribe([this] { OnFell(); });
}

void OpponentElimination::OnEnable()
{
    // A car reused for another race starts clean.
    _isEliminated = false;
    _collided = false;
}

double OpponentElimination::Now() const
{
    return GetTime().time;
}

// Returns true when the caller must stop. The warning flag is not reset by OnEnable, so a reused
// car does not log again.
bool OpponentElimination::RefuseWithoutOutcome()
{
    if (_outcome)
        return false;
    if (!_warnedNoOutcome) {
        _warnedNoOutcome = true;
        Engine::Log::Warning(
            "Elimination", GetObject()->Name() + " has no elimination outcome; hits on it are ignored");
    }
    return true;
}

void OpponentElimination::Explode()
{
    if (!_hasAuthority) {
        EliminationRequested(EliminationType::Exploded);
        return;
    }
    if (!_isEliminated)
        Eliminate(EliminationType::Exploded);
}

void OpponentElimination::MarkAsCollided()
{
    if (!_hasAuthority || _isEliminated)
        return;
    // Refreshed on every contact, even when the mark is already set: this keeps the running
    // routine going and restarts the confirm window, without starting a second routine.
    _collisionTime = Now();
    if (_collided)
        return;
    _collided = true;
    _routines.Start(ClearMarkWhenGrounded());
}

Engine::Routine OpponentElimination::ClearMarkWhenGrounded()
{
    // After a single contact the checks come at about 1.5, 3.0 and 4.5 s: at 3.0 s the loop
    // condition still holds, so one more wait begins, and the loop ends after it.
    while (Now() - _collisionTime < MarkLifetime) {
        co_await Engine::WaitForSeconds(MarkCheckDelay);
        const CarController* car = _car.Get();
        if (car && car->IsGrounded()) {
            _collided = false;
            co_return;
        }
    }
    // Airborne all along: the mark stays, so a later fall still counts.
}

void OpponentElimination::ConfirmElimination(EliminationType type)
{
    if (!_hasAuthority || _isEliminated)
        return;
    // _collisionTime starts at -1e9, so a car that was never touched fails this test. A contact
    // 0.3 s ago passes, one 0.6 s ago does not.
    if (Now() - _collisionTime <= ContactConfirmSeconds)
        Eliminate(type);
}

void OpponentElimination::OnFell()
{
    CarController* car = _car.Get();
    // Every fall marks the race data, with or without a contact, and does so before the outcome is
    // applied. No authority check is needed below, because _collided is only set under authority.
    if (car && car->RaceData())
        car->RaceData()->MarkAsEliminated();
    if (!_isEliminated && _collided)
        Eliminate(EliminationType::Fallen);
}

void OpponentElimination::Eliminate(EliminationType type)
{
    CarController* car = _car.Get();
    if (!car || RefuseWithoutOutcome())
        return;
    // Set before the outcome and the event, so that a handler that calls Explode or
    // ConfirmElimination again is ignored.
    _isEliminated = true;
    _outcome->Apply(*car, car->RaceData());
    Eliminated(type);
    PlayEffects(type, true);
}

void OpponentElimination::PlayEliminationFx(EliminationType type)
{
    if (_isEliminated)
        return;
    _isEliminated = true;
    PlayEffects(type, false);
}

void OpponentElimination::PlayEffects(EliminationType type, bool withPhysics)
{
    const FxStrength fx = StrengthOf(type);
    Engine::Transform& transform = GetTransform();
    if (fx.explosion && _explosionFx) {
        // The explosion becomes a sibling of the car, not its child, so it stays in place while
        // the car is thrown away from it.
        Engine::Object* parent = transform.Parent() ? &transform.Parent()->GetObject() : nullptr;
        if (Engine::Object* explosion = GetWorld().Instantiate(*_explosionFx, parent)) {
            explosion->GetTransform().SetPosition(transform.Position());
            explosion->GetTransform().SetForward(transform.Forward());
        }
    }
    Engine::Rigidbody* body = _rigidbody.Get();
    if (withPhysics && body && fx.force > 0.0f) {
        // At mass 1 an impulse equals the change in velocity: Exploded adds 9 upward and 2 against
        // the motion, Damaged 3.15 and 0.7.
        body->SetMass(1.0f);
        body->SetAngularDrag(0.01f);
        body->SetDrag(0.1f);
        body->AddTorque(
            (transform.Forward() * 1.5f + transform.Right()) * (15.0f * fx.torque), Engine::ForceMode::Impulse);
        const Vector3 v = body->Velocity();
        const float length = v.Magnitude();
        // A car standing still has no direction to push against; dividing by its length would give
        // NaN, so it is only thrown upward.
        const Vector3 direction = length > 1e-5f ? v / length : Vector3::Zero();
        body->AddForce((Vector3::Up() * 9.0f - direction * 2.0f) * fx.force, Engine::ForceMode::Impulse);
    }
    if (fx.fire > 0.0f) {
        if (auto* fire = GetComponentInChildren<ICarFireFx>(true))
            fire->PlayFire(fx.fire);
    }
}

} // namespace CodeBase::Cars::Core
