/*
 * Drives one car by joining a simulation, a race flow and a presenter on a scene object. Waking
 * creates the simulation and subscribes to its events and the fever meter's; the first role set-up
 * creates the race flow on top of it. A set-up leaves the car inactive, StartRace makes it active,
 * and from then on each physics step steers, moves and scores it until it finishes or falls.
 * Contacts and triggers arrive outside that step and act on the same simulation and flow.
 */
#include "cars/CarController.h"

#include <cmath>

#include "cars/BikeSteering.h"
#include "cars/FeverModeController.h"
#include "cars/ICarModelFactory.h"
#include "cars/IDriverProgress.h"
#include "cars/ITricksRotation.h"
#include "cars/NullCarPresenter.h"
#include "core/AllServices.h"
#include "core/WorldServices.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "cars/IRaceWorld.h"

namespace CodeBase::Cars::Core {

using Engine::Vector3;

namespace {
constexpr std::string_view LogTag = "Car";

void SetLayerRecursively(Engine::Transform& node, int layer)
{
    node.GetObject().SetLayer(layer);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Engine::Transform* child = node.GetChild(i))
            SetLayerRecursively(*child, layer);
    }
}
} // namespace

// Starting with a null presenter lets the rest of the class call the presenter without checking
// the pointer.
CarController::CarController()
    : _presenter(std::make_unique<NullCarPresenter>())
{
}

CarController::~CarController() = default;

// --- creation ---------------------------------------------------------------------------

void CarController::Awake()
{
    FetchCompanions();
}

// Can run twice: a set-up on a car that has not woken calls it through EnsureRaceFlow, and Awake
// calls it again later. The companions are looked up each time, but the simulation and its
// subscriptions are made once.
void CarController::FetchCompanions()
{
    auto* rb = GetComponent<Engine::Rigidbody>();
    if (!rb)
        Engine::Log::Error(LogTag, "a car needs a Rigidbody on its object; it will not drive");
    _rb = Engine::MakeHandle(rb);
    _feverMode = Engine::MakeHandle(GetComponent<FeverModeController>());
    _raceData = GetComponent<IDriverProgress>();
    _tricksRotation = GetComponent<ITricksRotation>();
    // The interface pointer alone cannot tell whether the component still exists, so a handle to
    // the same component is kept beside it. Users test the handle before they touch the pointer.
    // The trick object must itself be a Component, or the cast gives null.
    _tricksComponent = _tricksRotation ? dynamic_cast<Engine::Component*>(_tricksRotation)->GetHandle()
                                       : Engine::Handle<Engine::Component>();

    // The race flow holds a reference to the simulation, so a second run must not replace it.
    if (_simulation)
        return;
    _simulation = std::make_unique<CarSimulation>(rb, GetTransform(), RoadLayer);
    // The callback is looked up when the event fires, not now, so a later SetupAsOpponent can swap
    // it without subscribing again.
    _subscriptions += _simulation->StartedFlying.Subscribe([this] {
        if (_onStartFly)
            _onStartFly();
    });
    _subscriptions += _simulation->Landed.Subscribe(
        [this](float airTime, float heightDrop) { OnSimulationLanded(airTime, heightDrop); });
    if (auto* fever = _feverMode.Get()) {
        // These handlers also read the presenter at the time of the event, so one installed later
        // by SetupPlayer receives them.
        _subscriptions += fever->FeverStarted.Subscribe([this] { _presenter->OnFeverStarted(); });
        _subscriptions += fever->FeverStopped.Subscribe([this] { _presenter->OnFeverStopped(); });
        _subscriptions
            += fever->FeverProgressChanged.Subscribe([this](float percent) { _presenter->OnFeverProgress(percent); });
    } else {
        Engine::Log::Error(LogTag, "a car needs a FeverModeController on its object");
    }
}

void CarController::OnSimulationLanded(float airTime, float heightDrop)
{
    if (IsPlayer) {
        _presenter->OnLanded(airTime, heightDrop);
        // A twist counts only if the simulation still reports twisting at the moment of landing.
        if (_simulation->IsTwisting())
            TwistPerformed();
    }
    if (_onLanding)
        _onLanding();
}

void CarController::Construct(Race::IRaceWorld* world)
{
    _world = world;
}

void CarController::SetRaceData(IDriverProgress* raceData)
{
    _raceData = raceData;
    // Before the flow exists the stored pointer is enough, because the flow is given it on
    // creation.
    if (_raceFlow)
        _raceFlow->SetRaceData(raceData);
}

void CarController::EnsureRaceFlow()
{
    // The flow takes the simulation by reference, so the simulation has to exist first even if the
    // car has not woken yet.
    if (!_simulation)
        FetchCompanions();
    if (_raceFlow)
        return;
    _raceFlow = std::make_unique<CarRaceFlow>(GetTransform(), *_simulation, _raceData, _world, *this);
    _flowSubscriptions += _raceFlow->Fell.Subscribe([this] {
        // Cleared before Fell is raised, so listeners already see an inactive car, and later steps
        // take the falling branch.
        _isActive = false;
        Fell();
    });
    _flowSubscriptions += _raceFlow->FellInRace.Subscribe([this] { _presenter->OnFellInRace(); });
    _flowSubscriptions += _raceFlow->FinishSucceeded.Subscribe([this] { _presenter->OnFinishSuccess(); });
    _flowSubscriptions
        += _raceFlow->TrackProgressed.Subscribe([this](float percent) { _presenter->OnTrackProgress(percent); });
    _flowSubscriptions += _raceFlow->ShortcutTaken.Subscribe([this] { ShortcutTaken(); });
    _flowSubscriptions += _raceFlow->Ended.Subscribe([this](bool isLose) {
        if (_onEndGame)
            _onEndGame(isLose);
    });
}

// --- set-ups ----------------------------------------------------------------------------------

void CarController::ApplySetup(const CarSetup& setup)
{
    // Must come first: everything below uses the simulation and flow that this call guarantees.
    EnsureRaceFlow();
    // RoadLayer is a public field that may have changed since the simulation was built with it, so
    // it is sent again.
    _simulation->SetRoadLayer(RoadLayer);
    _simulation->Configure(setup);
    _raceFlow->SetRaceData(_raceData);
    _raceFlow->Configure(setup, IsPlayer, _world);
    // The simulation takes its heading from this pose, so the pose comes first.
    PlaceAtStart(setup.Position);

    // Undoes the disabling done by Deactivate, so a car can be set up again for another race.
    SetEnabled(true);
    if (auto* fever = _feverMode.Get()) {
        // Without a source in the set-up the meter keeps the one it already has.
        if (setup.Random)
            fever->SetRandom(setup.Random);
        fever->Initialize(IsPlayer, setup.IsPlatformBonusTrack);
    }
    // The car stays inactive until StartRace, so physics steps before the start run only the
    // falling check and the extra gravity.
    _isActive = false;
    // Lets the first landing on the finish road count again in the new race.
    _isFinishLanded = false;
    _input.Reset();
    _simulation->ResetState();
    _isBonusTrack = setup.IsBonusTrack;
}

void CarController::SetupPlayer(const CarSetup& setup)
{
    // The presenter is in place before the shared set-up, so feedback raised during it reaches the
    // new one. A factory that returns null leaves the player with a null presenter.
    _presenter = _playerPresenterFactory ? _playerPresenterFactory(*this) : nullptr;
    if (!_presenter)
        _presenter = std::make_unique<NullCarPresenter>();
    ApplySetup(setup);
    if (_raceData)
        _raceData->Initialize(true);
    InitCarModel(std::nullopt);
    // Raised last, so listeners find the model and the race record ready.
    Initialized();
}

void CarController::SetupAsOpponent(
    const CarSetup& setup, OpponentCallback onStartFly, OpponentCallback onLanding, OpponentEndCallback onEndGame)
{
    GetObject()->SetActive(true);
    _isRemote = false;
    // IsPlayer is not changed here, so it keeps its authored value, which decides the model and
    // the contact reports.
    _onStartFly = std::move(onStartFly);
    _onLanding = std::move(onLanding);
    _onEndGame = std::move(onEndGame);
    ApplySetup(setup);
    InitCarModel(std::nullopt);
    // Comes after the model is made, so that a model parented under the car gets the layer too.
    MoveToOpponentLayer();
}

void CarController::SetupAsRemote(
    const CarSetup& setup, const std::optional<Data::RemoteCarData>& look, bool createModel)
{
    GetObject()->SetActive(true);
    // Cleared before the shared set-up, which hands this flag to the race flow and the fever
    // meter.
    IsPlayer = false;
    _isRemote = true;
    ApplySetup(setup);
    if (createModel)
        InitCarModel(look);
    if (auto* rb = _rb.Get())
        rb->SetIsKinematic(true);
    MoveToOpponentLayer();
}

void CarController::RebuildModel(const Data::RemoteCarData& look)
{
    InitCarModel(look);
    MoveToOpponentLayer();
}

ICarModelFactory* CarController::ModelFactory()
{
    // A factory given through SetModelFactory wins. One found in the container is remembered,
    // while a failed search is repeated on the next call.
    if (!_gameFactory) {
        // The container of the game this car runs in, not any other game's
        // in the same process.
        const auto* services = Infrastructure::Services::WorldServices::Of(GetWorld());
        if (services && services->IsRegistered<ICarModelFactory>())
            _gameFactory = services->Single<ICarModelFactory>();
    }
    return _gameFactory;
}

void CarController::InitCarModel(const std::optional<Data::RemoteCarData>& look)
{
    ICarModelFactory* factory = ModelFactory();
    // The old model goes even when no new one can be made, so a car without a factory ends up with
    // none.
    if (Engine::Object* current = _currentCarModel.Get())
        GetWorld().Destroy(current);
    _currentCarModel.Reset();
    Engine::Object* model = nullptr;
    if (!factory) {
        Engine::Log::Warning(LogTag, "no car model factory: the car drives without a visible model");
    } else if (look) {
        model = factory->CreateCarModel(*this, *look);
    } else {
        model = IsPlayer ? factory->CreatePlayerCurrentCarModel(*this) : factory->CreateRandomCarModel(*this);
    }
    _currentCarModel = Engine::MakeHandle(model);
    // Worked out afresh for each model, so it overrides an earlier SetIsBike; without a model it
    // is false.
    _isBike = model && model->GetComponentInChildren<BikeSteering>(true) != nullptr;
    if (auto* tricks = _tricksComponent.Get() ? _tricksRotation : nullptr)
        tricks->Initialize();
}

void CarController::MoveToOpponentLayer()
{
    const int layer = Engine::PhysicsWorld::Get(GetWorld()).GetLayers().NameToLayer(OpponentCarLayer);
    // A negative number means the name is unknown; the car then drives on with its authored layer.
    if (layer < 0) {
        Engine::Log::Warning(LogTag, "no physics layer named \"OpponentCar\"; the car keeps its layer");
        return;
    }
    SetLayerRecursively(GetTransform(), layer);
}

void CarController::PlaceAtStart(const Data::CarPosition& position)
{
    GetTransform().SetPosition(position.WorldPosition);
    GetTransform().SetForward(position.Direction);
}

// --- race control -------------------------------------------------------------------------------

void CarController::StartEngine()
{
    OnStartEngine();
}

void CarController::StartRace()
{
    // Hiding the car or applying a captured state may have left the body kinematic, so it is made
    // dynamic before it gets its starting velocity.
    if (auto* rb = _rb.Get()) {
        rb->SetIsKinematic(false);
        rb->SetVelocity(GetTransform().Forward() * StartVelocity);
    }
    // Set before the event, so listeners already see an active car.
    _isActive = true;
    OnStartRace();
    if (IsPlayer && _world && _world->IsMultiplayerRace() && _raceData)
        _raceData->OnStartRace(LabelDisplayDelay, false);
}

void CarController::PlayRaceFx()
{
    OnStartRace();
}

void CarController::ResumeAt(const Vector3& velocity)
{
    if (_simulation)
        _simulation->ResumeAt(velocity);
}

void CarController::ApplyFinishForces()
{
    if (_simulation)
        _simulation->ApplyFinishForces();
}

void CarController::OnDisable()
{
    if (GetObject()->ActiveInHierarchy())
        return; // only the component: an eliminated car tumbles on under physics
    if (auto* rb = _rb.Get())
        rb->SetIsKinematic(true);
}

void CarController::Deactivate()
{
    _isActive = false;
    // With the object still active, OnDisable returns early and the body keeps its current mode;
    // only the driving stops.
    SetEnabled(false);
}

void CarController::ShowCarModel()
{
    if (Engine::Object* model = _currentCarModel.Get())
        model->SetActive(true);
}

void CarController::HideCarModel()
{
    if (Engine::Object* model = _currentCarModel.Get())
        model->SetActive(false);
}

void CarController::SetTargetTilt(float tiltNormalized)
{
    if (_simulation)
        _simulation->SetTargetTilt(tiltNormalized);
}

Vector3 CarController::GetCarDestination() const
{
    const Vector3 position = GetTransform().Position();
    const auto* rb = _rb.Get();
    const Vector3 v = rb ? rb->Velocity() : Vector3::Zero();
    // Height is held, so a jump or fall does not move the target up or down: at (10, 2, 5) with
    // velocity (3, -4, 20) the result is (13, 2, 25).
    return {position.x + v.x, position.y, position.z + v.z};
}

void CarController::SetRaceSpeedScale(float scale)
{
    if (_simulation)
        _simulation->SetRaceSpeedScale(scale);
}

Vector3 CarController::VelocityDirection() const
{
    return _simulation ? _simulation->VelocityDirection() : Vector3::Zero();
}

Vector3 CarController::Position() const
{
    return GetTransform().Position();
}

// --- state exchange ---------------------------------------------------------------------------------

CarSimState CarController::CaptureSimState() const
{
    return _simulation ? _simulation->CaptureState() : CarSimState{};
}

void CarController::ApplySimState(const CarSimState& state)
{
    if (!_simulation)
        return;
    // States come from replays and from peers; one bad float would poison the
    // body's pose and every read-out after it, so such a state is dropped whole.
    if (!state.IsFinite()) {
        Engine::Log::Warning(LogTag, "a car state with a value that is not a number was dropped");
        return;
    }
    // A body that is posed from outside must not also fall under gravity, or
    // each step would pull it away from the pose it was given.
    if (auto* rb = _rb.Get())
        rb->SetIsKinematic(true);
    _simulation->SetState(state);
}

void CarController::SetDisplayState(
    float currentSpeed, float movingAngle, float driftAngle, float driftValue, float feverValue)
{
    if (!_simulation)
        return;
    // All five values are checked before any is passed on, so a bad one never leaves a
    // half-updated display.
    for (float value : {currentSpeed, movingAngle, driftAngle, driftValue, feverValue}) {
        if (!std::isfinite(value)) {
            Engine::Log::Warning(LogTag, "a car display state with a value that is not a number was dropped");
            return;
        }
    }
    _simulation->SetDisplayState(currentSpeed, movingAngle, driftAngle, driftValue, feverValue);
}

void CarController::OnDriftZoneComplete()
{
    if (auto* fever = _feverMode.Get())
        fever->AddScores(FeverModeController::DriftZoneScores);
}

void CarController::NotifyTargetEliminated()
{
    _presenter->OnEliminatedTarget();
}

Engine::RoutineHandle CarController::StartCoroutine(Engine::Routine routine)
{
    return _routines.Start(std::move(routine));
}

void CarController::StopCoroutine(const Engine::RoutineHandle& handle)
{
    _routines.Stop(handle);
}

// --- the physics step ------------------------------------------------------------------------------

void CarController::FixedUpdate()
{
    if (_isRemote || !_simulation || !_raceFlow)
        return;
    CarSimulation& sim = *_simulation;
    sim.SampleCurrentSpeed();
    if (_isActive) {
        sim.BeginTick(_input.Current().Steering);
        // If Fell is raised in here the car turns inactive, but this branch still runs to its end;
        // the falling check takes over on the next step.
        _raceFlow->CheckLosing();
        if (_raceFlow->IsFinished()) {
            sim.DecayFeverValue();
        } else {
            // A missing or destroyed trick component counts as a yaw of zero.
            ITricksRotation* tricks = _tricksComponent.Get() ? _tricksRotation : nullptr;
            sim.Move(tricks ? tricks->Angle() : 0.0f);
            // Drift is reported only on the ground. The fever value sent is the one from before
            // the meter's update below.
            if (sim.IsGrounded())
                _presenter->OnDriftScored(sim.DriftValue(), sim.FeverValue());
            // The meter turns this step's drift into a new fever value, which is written back so
            // that the simulation's read-outs follow it.
            if (auto* fever = _feverMode.Get())
                sim.SetFeverValue(fever->UpdateScores(sim.DriftValue()));
            if (IsPlayer)
                _raceFlow->UpdateProgression();
        }
    } else {
        _raceFlow->UpdateFalling();
    }
    sim.ApplyExtraGravity();
}

// --- contacts and triggers ---------------------------------------------------------------------------

void CarController::OnCollisionEnter(const Engine::Collision& collision)
{
    if (!_simulation)
        return;
    const Engine::Object* other = collision.object;
    const std::string_view tag = other ? std::string_view(other->Tag()) : std::string_view();
    // Uses the first contact only and drops its vertical part without rescaling: (0.6, 0.8, 0)
    // becomes (0.6, 0, 0). A contact list with no points gives zero.
    const auto horizontalNormal = [&collision] {
        if (collision.contacts.empty())
            return Vector3::Zero();
        const Vector3 n = collision.contacts.front().normal;
        return Vector3(n.x, 0.0f, n.z);
    };

    // Set when a branch has already played its own feedback, so the general impact below is not
    // played on top of it.
    bool ownHook = false;
    if (tag == PortObstacleTag) {
        _simulation->ApplyObstacleImpact(horizontalNormal());
        _presenter->OnPortObstacleHit();
        ownHook = true;
    } else if (tag == HardBlockTag) {
        _simulation->ApplyHardBlockImpact(horizontalNormal());
        _presenter->OnHardBlockHit();
        ownHook = true;
    } else if (tag == FinishRoadTag) {
        // Only a touch-down from the air counts, and only the first since set-up; rolling onto the
        // platform changes nothing.
        if (_simulation->IsFlying() && !_isFinishLanded) {
            Engine::TweenManager::For(GetWorld()).Kill(&GetTransform());
            _presenter->OnFinishPlatformLanded();
            _isFinishLanded = true;
            if (auto* rb = _rb.Get())
                rb->SetDrag(FinishPlatformDrag);
        }
    } else if (tag == CarTag) {
        const auto* otherCar = other ? other->GetComponent<CarController>() : nullptr;
        // Contacts with cars simulated here keep their full effect; only remote cars are softened.
        if (otherCar && otherCar->IsRemote())
            _simulation->SoftenRemoteImpact();
    }

    // Only the player's car and remote cars report contacts; computer rivals
    // stay silent so that they never attack or play hit sounds.
    if (!IsPlayer && !_isRemote)
        return;
    // Tested after the tag branches and before the reports, so road contact plays no impact and
    // does not raise Collided.
    if (tag == RoadTag)
        return;
    if (IsPlayer && !ownHook)
        _presenter->OnImpact();
    // Raised for tagged obstacles too, even though the general impact feedback was skipped for
    // them.
    Collided(collision, collision.impulse.Magnitude());
}

void CarController::OnTriggerEnter(Engine::Collider& other)
{
    if (!_simulation || !_raceFlow)
        return;
    const Engine::Object* object = other.GetObject();
    if (!object)
        return;
    if (object->CompareTag(RampBoostTag)) {
        _simulation->ApplyBoost();
    } else if (object->CompareTag(FinishTag)) {
        // Being active and not yet finished are both required, so touching the trigger again, or
        // sliding through it after a fall, does not count as a finish.
        if (!_raceFlow->IsFinished() && _isActive) {
            // Listeners run before the race flow handles the finish.
            Finished();
            _raceFlow->OnFinish();
        }
    }
}

} // namespace CodeBase::Cars::Core
