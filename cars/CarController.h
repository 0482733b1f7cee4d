#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "cars/CarInput.h"
#include "cars/CarRaceFlow.h"
#include "cars/CarSetup.h"
#include "cars/CarSimState.h"
#include "cars/CarSimulation.h"
#include "cars/CarsFwd.h"
#include "cars/FeverModeController.h"
#include "cars/ICarPosition.h"
#include "cars/ICarPresenter.h"
#include "cars/IPlayerRaceEvents.h"
#include "cars/SteeringInput.h"
#include "core/ICoroutineRunner.h"
#include "core/RemoteCarData.h"
#include "engine/base/Event.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// Every car of the game: the player's, the computer rivals, online bots, the
// copies of other players' online cars, replay cars and parked trial rivals.
// Owns the car's arcade simulation, its race flow and its steering value;
// works with the fever meter and the trick yaw on the same object, reports
// feedback through a presenter and its finish or loss to the race world, and
// answers what it touches by tag.
//
// Companions required on the same object (fetched when the component wakes):
// a Rigidbody, a FeverModeController, the race record (IDriverProgress) and,
// optionally, the trick component (ITricksRotation).
//
// Per race, the builder calls: Construct(world) once, then one role set-up
// (SetupPlayer, SetupAsOpponent or SetupAsRemote), later StartEngine and
// StartRace.
//
//                    player              opponent                remote
//   presenter        the player's        null                    null
//   model (no look)  player's own car    random car              random car
//   layer            as authored         "OpponentCar"           "OpponentCar"
//   rigid body       dynamic from start  dynamic from start      always kinematic
//   physics step     full, with progress full, no progress       skipped
//   Collided         raised              never                   raised
//   falling out      world OnLose(Id)    OnEndGame(true)         -
//   finish           world OnFinish(Id)  OnEndGame(false), then world OnFinish(Id)
//
// Each physics step (while enabled): a remote car does nothing. Otherwise the
// speed is measured; an active car then begins the simulation tick with its
// steering, runs the losing check and, unless finished, moves (with the trick
// yaw), reports the drift score, feeds the fever meter and (player) updates
// the track share; a finished car only lets its fever value decay. An
// inactive car runs the falling check. Extra gravity comes last in every case.
class CarController : public Engine::Component,
                      public ICarPosition,
                      public IPlayerRaceEvents,
                      public Infrastructure::ICoroutineRunner {
public:
    static constexpr std::string_view OpponentCarLayer = "OpponentCar";
    static constexpr std::string_view CarTag = "car";
    static constexpr float FeverDecayStep = 0.004f;
    static constexpr float LabelDisplayDelay = 1.0f; // seconds
    static constexpr float FinishPlatformDrag = 0.19f;
    static constexpr float StartVelocity = 0.1f; // m/s along the car's forward at the start

    // Tags the car answers.
    static constexpr std::string_view RoadTag = "road";
    static constexpr std::string_view PortObstacleTag = "port_obstacle";
    static constexpr std::string_view HardBlockTag = "hard_block";
    static constexpr std::string_view FinishRoadTag = "finish_road";
    static constexpr std::string_view RampBoostTag = "ramp_boost";
    static constexpr std::string_view FinishTag = "finish";

    using OpponentCallback = std::function<void()>;
    using OpponentEndCallback = std::function<void(bool isLose)>;
    using PresenterFactory = std::function<std::unique_ptr<ICarPresenter>(CarController&)>;

    CarController();
    ~CarController() override;

    // --- authored on the car template ------------------------------------------------
    // Layers that count as ground for the ground ray.
    Engine::LayerMask RoadLayer = 0;
    // True on the player's car template; SetupAsRemote clears it.
    bool IsPlayer = true;

    // --- wiring (before the first set-up) -----------------------------------------------
    void Construct(Race::IRaceWorld* world);
    // Where models come from; without one the car asks its world's service
    // container for an ICarModelFactory, and builds no model when there is none.
    void SetModelFactory(ICarModelFactory* factory) { _gameFactory = factory; }
    // Makes the player's presenter in SetupPlayer (the race's scoring, HUD and
    // haptics live outside the cars). Without one the player keeps a null presenter.
    void SetPlayerPresenterFactory(PresenterFactory factory) { _playerPresenterFactory = std::move(factory); }

    // --- role set-ups -------------------------------------------------------------------
    void SetupPlayer(const CarSetup& setup);
    void SetupAsOpponent(
        const CarSetup& setup, OpponentCallback onStartFly, OpponentCallback onLanding, OpponentEndCallback onEndGame);
    void SetupAsRemote(const CarSetup& setup, const std::optional<Data::RemoteCarData>& look, bool createModel);
    // Replaces the model by one built from the look, then moves to the opponent layer.
    void RebuildModel(const Data::RemoteCarData& look);
    // Replaces the model (the garage and trial screens refresh the player's car so).
    void InitCarModel(const std::optional<Data::RemoteCarData>& look = std::nullopt);
    // Moves the car to a pose: position, then forward direction.
    void PlaceAtStart(const Data::CarPosition& position);

    // --- race control ---------------------------------------------------------------------
    void StartEngine();
    void StartRace();
    // OnStartRace alone, for a car that does not race.
    void PlayRaceFx();
    void ResumeAt(const Engine::Vector3& velocity);
    void ApplyFinishForces();
    // Inactive and disabled (no physics step) until the next set-up.
    void Deactivate();
    void ShowCarModel();
    void HideCarModel();
    void SetTargetTilt(float tiltNormalized);
    // The point one second ahead: (x + vx, y, z + vz).
    Engine::Vector3 GetCarDestination() const;

    // --- state exchange ---------------------------------------------------------------------
    CarSimState CaptureSimState() const;
    void ApplySimState(const CarSimState& state);
    // For remote cars, whose simulation never runs: values that sound, wheels
    // and effects read.
    void SetDisplayState(float currentSpeed, float movingAngle, float driftAngle, float driftValue, float feverValue);

    // --- notifications in ---------------------------------------------------------------------
    // The player's car completed a drift zone: the meter fills at once.
    void OnDriftZoneComplete();
    // This car eliminated another.
    void NotifyTargetEliminated();

    // --- read-outs (from the simulation unless said) -------------------------------------------
    float CurrentSpeed() const { return _simulation ? _simulation->CurrentSpeed() : 0.0f; }
    float SpeedNormalized() const { return _simulation ? _simulation->SpeedNormalized() : 0.0f; }
    float MovingAngle() const { return _simulation ? _simulation->MovingAngle() : 0.0f; }
    float DriftAngle() const { return _simulation ? _simulation->DriftAngle() : 0.0f; }
    float SteeringAmount() const { return _simulation ? _simulation->SteeringAmount() : 0.0f; }
    float DriftValue() const { return _simulation ? _simulation->DriftValue() : 0.0f; }
    float FeverValue() const { return _simulation ? _simulation->FeverValue() : 0.0f; }
    bool IsGrounded() const { return _simulation ? _simulation->IsGrounded() : true; }
    bool IsTwisting() const { return _simulation && _simulation->IsTwisting(); }
    Engine::Vector3 VelocityDirection() const;
    float FrontWheelsAngle() const { return _simulation ? _simulation->FrontWheelsAngle() : 0.0f; }
    float RaceSpeedScale() const { return _simulation ? _simulation->RaceSpeedScale() : 1.0f; }
    void SetRaceSpeedScale(float scale);
    Engine::Vector3 Position() const override;
    SteeringInput& Input() { return _input; }
    bool IsActive() const { return _isActive; }
    bool IsRemote() const { return _isRemote; }
    bool IsBonusTrack() const { return _isBonusTrack; }
    bool IsBike() const { return _isBike; }
    void SetIsBike(bool isBike) { _isBike = isBike; }
    bool IsFinishLanded() const { return _isFinishLanded; }
    IDriverProgress* RaceData() const { return _raceData; }
    void SetRaceData(IDriverProgress* raceData);
    Engine::Object* CurrentCarModel() const { return _currentCarModel.Get(); }
    ICarPresenter& Presenter() { return *_presenter; }
    // Null before the component woke on its object.
    CarSimulation* Simulation() { return _simulation.get(); }
    const CarSimulation* Simulation() const { return _simulation.get(); }
    CarRaceFlow* RaceFlow() { return _raceFlow.get(); }
    FeverModeController* FeverMode() const { return _feverMode.Get(); }

    // --- events out -------------------------------------------------------------------------------
    Engine::Event<> OnStartRace;
    Engine::Event<> OnStartEngine;
    // Contacts of the player's car and of remote cars, except with the road:
    // the contact and the length of its total impulse (N s).
    Engine::Event<const Engine::Collision&, float> Collided;
    Engine::Event<> Initialized;
    Engine::Event<> Finished;
    Engine::Event<> Fell;
    Engine::Event<> TwistPerformed;
    // ShortcutTaken comes from IPlayerRaceEvents.

    // --- ICoroutineRunner: the race flow's routines run on the car ----------------------------------
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(const Engine::RoutineHandle& handle) override;

    // --- component callbacks -------------------------------------------------------------------------
    void Awake() override;
    void FixedUpdate() override;
    // A car whose object is switched off is made kinematic, so a hidden or
    // replayed body does not fall while nothing drives it.
    void OnDisable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void FetchCompanions();
    void EnsureRaceFlow();
    void ApplySetup(const CarSetup& setup);
    void MoveToOpponentLayer();
    ICarModelFactory* ModelFactory();
    void OnSimulationLanded(float airTime, float heightDrop);

    Engine::RoutineRunner _routines{*this};
    std::unique_ptr<CarSimulation> _simulation;
    std::unique_ptr<CarRaceFlow> _raceFlow;
    std::unique_ptr<ICarPresenter> _presenter;
    PresenterFactory _playerPresenterFactory;
    Engine::Handle<Engine::Object> _currentCarModel;
    Engine::Handle<FeverModeController> _feverMode;
    Engine::Handle<Engine::Rigidbody> _rb;
    Engine::Handle<Engine::Component> _tricksComponent;
    ITricksRotation* _tricksRotation = nullptr;
    IDriverProgress* _raceData = nullptr;
    Race::IRaceWorld* _world = nullptr;
    ICarModelFactory* _gameFactory = nullptr;
    SteeringInput _input;
    bool _isActive = false;
    bool _isFinishLanded = false;
    bool _isRemote = false;
    bool _isBonusTrack = false;
    bool _isBike = false;
    OpponentCallback _onStartFly;
    OpponentCallback _onLanding;
    OpponentEndCallback _onEndGame;
    Engine::SubscriptionBag _subscriptions;
    Engine::SubscriptionBag _flowSubscriptions;
};

} // namespace CodeBase::Cars::Core
