#pragma once

#include <memory>

#include "cars/CarController.h"
#include "cars/EliminationType.h"
#include "cars/IEliminationOutcome.h"
#include "cars/IEliminationTarget.h"
#include "engine/base/Event.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"

namespace CodeBase::Cars::Core {

// The side of a car that can be knocked out: holds its elimination state,
// decides on whose device it is final (authority), remembers recent contacts
// so that a car that falls soon after a hit counts as eliminated, applies
// the race's outcome and plays the effects.
//
// A car without an outcome cannot be eliminated: hits and requests are
// logged once and ignored, never a crash (the campaign player's car has none).
class OpponentElimination : public Engine::Component, public IEliminationTarget {
public:
    static constexpr float ContactConfirmSeconds = 0.5f;
    static constexpr float MarkCheckDelay = 1.5f; // seconds between checks of a mark
    static constexpr float MarkLifetime = 4.0f; // after this a mark is no longer cleared on landing

    // --- wiring -------------------------------------------------------------------------
    void Construct(std::shared_ptr<IEliminationOutcome> outcome) { _outcome = std::move(outcome); }
    void SetAuthority(bool hasAuthority) { _hasAuthority = hasAuthority; }
    // The explosion template (it removes itself); none: no explosion object.
    void SetExplosionFx(std::shared_ptr<const Engine::Template> fx) { _explosionFx = std::move(fx); }

    // --- IEliminationTarget ---------------------------------------------------------------
    bool IsEliminated() const override { return _isEliminated; }
    void Explode() override;
    void MarkAsCollided() override;

    // --- requests and replay ----------------------------------------------------------------
    // The authority's answer to another device's request: accepted only when
    // this copy was marked by a contact within the last 0.5 s (exactly 0.5 counts).
    void ConfirmElimination(EliminationType type);
    // The elimination itself (also replayed by the race replay).
    void Eliminate(EliminationType type);
    // Effects alone, for a copy whose elimination was decided elsewhere.
    void PlayEliminationFx(EliminationType type);

    bool HasAuthority() const { return _hasAuthority; }
    bool IsMarked() const { return _collided; }
    bool HasOutcome() const { return _outcome != nullptr; }

    Engine::Event<EliminationType> Eliminated;
    Engine::Event<EliminationType> EliminationRequested;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void BindCar();
    void OnFell();
    void PlayEffects(EliminationType type, bool withPhysics);
    bool RefuseWithoutOutcome();
    Engine::Routine ClearMarkWhenGrounded();
    double Now() const;

    std::shared_ptr<IEliminationOutcome> _outcome;
    std::shared_ptr<const Engine::Template> _explosionFx;
    Engine::Handle<CarController> _car;
    Engine::Handle<Engine::Rigidbody> _rigidbody;
    double _collisionTime = -1e9;
    bool _collided = false;
    bool _hasAuthority = true;
    bool _isEliminated = false;
    bool _warnedNoOutcome = false;
    Engine::Subscription _fell;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::Cars::Core
