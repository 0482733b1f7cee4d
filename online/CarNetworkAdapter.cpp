/*
 * Keeps one car's shared block and its local scene object in step. With authority, FixedUpdate
 * captures the simulation and writes it until the race is over. Without it, Update waits for the
 * reveal and then feeds each state to _motion, and FixedUpdate steers the body along it until
 * Detach lets go. Finish, out-of-race and elimination marks travel in the same block, while hits
 * on a proxy go to the owner as a remote call. Bind must come before Start, which picks the owner
 * or proxy setup; OnAuthorityChanged can switch to owner later.
 */
#include "online/CarNetworkAdapter.h"

#include <algorithm>

#include "cars/CarController.h"
#include "cars/CarSetup.h"
#include "cars/Eliminator.h"
#include "cars/OpponentElimination.h"
#include "cars/OwnerOnlyComponents.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "online/NetworkTemplates.h"
#include "race/DriverProgress.h"

namespace CodeBase::Online {

using namespace Sdk::Rooms;
using Cars::Core::CarController;
using Cars::Core::EliminationType;
using Cars::Core::OpponentElimination;

void CarNetworkAdapter::Bind(
    RoomClient& session, ObjectId id, LookCheck lookCheck, std::function<bool()> trackReady)
{
    _session = &session;
    _id = id;
    _lookCheck = std::move(lookCheck);
    _trackReady = std::move(trackReady);
}

// Asked of the session on every call and not cached, so a hand-over takes effect at the next
// check.
bool CarNetworkAdapter::HasAuthority() const
{
    return _session && _session->HasStateAuthority(_id);
}

PlayerNumber CarNetworkAdapter::InputAuthority() const
{
    const NetworkObject* object = _session ? _session->Find(_id) : nullptr;
    return object ? object->inputAuthority : NoPlayer;
}

std::uint32_t CarNetworkAdapter::TemplateId() const
{
    const NetworkObject* object = _session ? _session->Find(_id) : nullptr;
    return object ? object->templateId : 0;
}

bool CarNetworkAdapter::IsAlive() const
{
    return _session && _session->Find(_id) != nullptr;
}

// Without a session the span is empty, which the CarStateBlock readers refuse by its size.
std::span<const std::uint32_t> CarNetworkAdapter::Words() const
{
    return _session ? _session->Block(_id, 0) : std::span<const std::uint32_t>{};
}

double CarNetworkAdapter::GameTime() const
{
    return GetTime().time;
}

// The counter grows before it is printed, so the logged totals read 1, 201, 401. All reasons share
// this one counter, so a new reason may go unlogged.
void CarNetworkAdapter::WarnDropped(const char* what) const
{
    // A hostile or broken peer may send this every tick: the first and then
    // every 200th go to the log.
    if (_dropped++ % 200 == 0)
        Engine::Log::Warning("Online",
            std::string("[Online] Dropped a bad car state (") + what + ") of object " + std::to_string(_id) + " ("
                + std::to_string(_dropped) + " so far)");
}

CarController* CarNetworkAdapter::Car() const
{
    return GetComponent<CarController>();
}

Race::DriverProgress* CarNetworkAdapter::RaceData() const
{
    return GetComponent<Race::DriverProgress>();
}

std::int32_t CarNetworkAdapter::FinishTick() const
{
    // A block that fails its checks reads as tick 0, which IsRaceOver takes as not finished.
    const auto marks = CarStateBlock::ReadMarks(Words());
    return marks ? marks->FinishTick : 0;
}

bool CarNetworkAdapter::OutOfRace() const
{
    const auto marks = CarStateBlock::ReadMarks(Words());
    return marks && marks->OutOfRace;
}

std::optional<Data::RemoteCarData> CarNetworkAdapter::CarData() const
{
    return CarStateBlock::ReadLook(Words(), _lookCheck);
}

std::string CarNetworkAdapter::PresetName() const
{
    const auto name = CarStateBlock::ReadDriverName(Words());
    return name ? CarStateBlock::PresetName(*name) : std::string(1, CarStateBlock::FlagSeparator);
}

void CarNetworkAdapter::Start()
{
    if (!_session)
        throw std::logic_error("CarNetworkAdapter started before Bind");
    _started = true;
    auto* elimination = GetComponent<OpponentElimination>();
    if (elimination)
        elimination->SetAuthority(HasAuthority());
    if (HasAuthority())
        SetupAsOwner();
    else
        SetupAsProxy();
}

// Also runs on a take-over, so it drops the request subscription the car had as a proxy. From here
// on OnEliminated writes the results to the block.
void CarNetworkAdapter::SetupAsOwner()
{
    _eliminationRequested.Reset();
    if (auto* elimination = GetComponent<OpponentElimination>())
        _eliminated = elimination->Eliminated.Subscribe([this](EliminationType type) { OnEliminated(type); });
}

void CarNetworkAdapter::SetupAsProxy()
{
    if (auto* elimination = GetComponent<OpponentElimination>())
        _eliminationRequested = elimination->EliminationRequested.Subscribe(
            [this](EliminationType type) { OnEliminationRequested(type); });
    if (CarController* car = Car()) {
        Cars::Core::CarSetup setup;
        const Engine::Transform& transform = GetObject()->GetTransform();
        // Only the spawn pose is known here; TryReveal replaces it with the first replicated one.
        setup.Position = {transform.Position(), transform.Forward()};
        car->SetupAsRemote(setup, std::nullopt, false);
    }
    if (auto* record = RaceData()) {
        record->SetPresetName(PresetName());
        record->Initialize(false);
    }
    // The earliest moment of the reveal, in game time. TryReveal also waits for the track and for
    // a written state.
    _revealTime = GameTime() + ProxyRevealDelay;
    if (auto* eliminator = GetComponent<Cars::Core::Eliminator>())
        eliminator->SetOffensive(false);
    if (auto* ownerOnly = GetComponent<Cars::Core::OwnerOnlyComponents>())
        ownerOnly->DisableForRemote();
}

void CarNetworkAdapter::FixedUpdate()
{
    if (!_started || !_session)
        return;
    if (HasAuthority()) {
        // The owner stops writing once the race is over, so the block keeps the last motion, which
        // Detach reads on the proxies.
        if (!IsRaceOver())
            WriteState();
        return;
    }
    CheckEliminationFx();
    if (!_revealed || _detached || _motion.Empty())
        return;
    auto* body = GetComponent<Engine::Rigidbody>();
    if (!body)
        return;
    const Engine::Time& time = GetTime();
    // Real seconds per physics step: a fixed step of 0.02 at a time scale of 0.5 gives 0.04. The
    // floor of 0.01 prevents a division by zero when time is stopped.
    const float step = time.fixedDeltaTime / std::max(time.timeScale, 0.01f);
    // A dynamic body without gravity, steered towards the smoothed pose by
    // velocity commands: the local car's contacts with it stay physical
    // (a kinematic body would shove it off the road at any touch).
    const RemoteCarMotion::Command command = _motion.Follow(
        step, time.unscaledTime, time.fixedDeltaTime, body->Position(), body->Rotation(), body->Velocity());
    // A snap places the body directly and clears both velocities, so leftover speed does not carry
    // it off the target.
    if (command.Snap) {
        body->SetPosition(command.Target.Position);
        body->SetRotation(command.Target.Rotation);
        body->SetVelocity(Engine::Vector3::Zero());
        body->SetAngularVelocity(Engine::Vector3::Zero());
        return;
    }
    body->SetVelocity(command.Velocity);
    body->SetAngularVelocity(command.AngularVelocity);
}

void CarNetworkAdapter::WriteState()
{
    CarController* car = Car();
    const auto current = Words();
    if (!car || current.size() != CarStateBlock::WordCount)
        return;
    CarStateBlock::Words words{};
    // Starting from the current block keeps the name, look and marks, since WriteBlock sends all
    // the words and only the motion is replaced below.
    std::copy(current.begin(), current.end(), words.begin());
    const Cars::Core::CarSimState state = car->CaptureSimState();
    CarStateBlock::Motion motion;
    motion.Position = state.Position;
    motion.Rotation = state.Rotation;
    if (auto* body = GetComponent<Engine::Rigidbody>())
        motion.Velocity = body->Velocity();
    motion.MovingAngle = state.MovingAngle;
    motion.DriftAngle = state.DriftAngle;
    motion.DriftValue = state.DriftValue;
    motion.FeverValue = state.FeverValue;
    // Never 0: 0 means "nothing written yet" to the proxies.
    motion.SimTime = std::max(static_cast<float>(GetTime().fixedTime), 0.001f);
    CarStateBlock::WriteMotion(words, motion);
    _session->WriteBlock(_id, 0, words);
}

// The tick is raised to at least 1 because 0 means not finished. A tick already in the block is
// kept, so a repeated call changes nothing.
void CarNetworkAdapter::MarkFinished()
{
    if (!HasAuthority() || FinishTick() > 0)
        return;
    const std::uint32_t tick = static_cast<std::uint32_t>(std::max<Tick>(_session->CurrentTick(), 1));
    // Reliable because this is written once; a lost motion write is replaced by the next physics
    // step, but a lost mark would not be.
    _session->WriteWords(_id, 0, CarStateBlock::FinishTickWord, std::span(&tick, 1), Delivery::Reliable);
}

void CarNetworkAdapter::MarkOutOfRace()
{
    // Writes the mark only once. It also makes IsRaceOver true, which ends the owner's motion
    // writes.
    if (!HasAuthority() || OutOfRace())
        return;
    const std::uint32_t one = 1;
    _session->WriteWords(_id, 0, CarStateBlock::OutOfRaceWord, std::span(&one, 1), Delivery::Reliable);
}

void CarNetworkAdapter::OnEliminated(EliminationType type)
{
    if (!HasAuthority())
        return;
    // One write covers the flag and the type in the word after it, since ReadMarks checks and
    // returns them together.
    const std::uint32_t words[] = {1u, static_cast<std::uint32_t>(type)};
    _session->WriteWords(_id, 0, CarStateBlock::EliminatedWord, words, Delivery::Reliable);
}

void CarNetworkAdapter::Update()
{
    if (!_started || !_session || HasAuthority())
        return;
    // Comes first, so a car revealed in this frame already reads its state, or detaches, below.
    TryReveal();
    if (_revealed) {
        if (IsRaceOver()) {
            if (!_detached)
                Detach();
        } else {
            ReadState();
        }
    }
    CheckEliminationFx();
}

void CarNetworkAdapter::TryReveal()
{
    // All three must hold: not yet revealed, the delay over and the track ready. An unset
    // _trackReady counts as ready.
    if (_revealed || GameTime() < _revealTime || (_trackReady && !_trackReady()))
        return;
    const auto motion = CarStateBlock::ReadMotion(Words());
    if (!motion) {
        // Only a full-size block with refused values is logged. Any other size means there is
        // nothing to read yet, and the next Update tries again.
        if (Words().size() == CarStateBlock::WordCount)
            WarnDropped("motion");
        return;
    }
    // WriteState never writes 0, so the owner has not sent a physics step yet and the car stays
    // hidden.
    if (motion->SimTime <= 0.0f)
        return;
    _revealed = true;
    // The transform and the body both get the replicated pose, so the car does not appear at its
    // spawn point first.
    GetObject()->GetTransform().SetPosition(motion->Position);
    GetObject()->GetTransform().SetRotation(motion->Rotation);
    if (auto* body = GetComponent<Engine::Rigidbody>()) {
        body->SetPosition(motion->Position);
        body->SetRotation(motion->Rotation);
        // From here the body is dynamic but steered by FixedUpdate, so gravity stays off until
        // Detach or StopFollowingRemote turns it on.
        body->SetIsKinematic(false);
        body->SetUseGravity(false);
        body->SetVelocity(motion->Velocity);
    }
    _motion.Reset();
    if (CarController* car = Car()) {
        // A look the game does not have shows the default car instead.
        const auto look = CarData();
        if (!look)
            WarnDropped("look");
        car->RebuildModel(look.value_or(Data::RemoteCarData{}));
        car->PlayRaceFx();
    }
    if (auto* record = RaceData())
        record->OnStartRace(1.0f, true);
}

void CarNetworkAdapter::ReadState()
{
    const auto words = Words();
    const auto motion = CarStateBlock::ReadMotion(words);
    if (!motion) {
        WarnDropped("motion");
        return;
    }
    if (motion->SimTime <= 0.0f)
        return;
    const PlayerNumber driver = InputAuthority();
    // Half the sum of the driver's and the local player's round trips, in seconds: 60 ms and 40 ms
    // give 0.05.
    const float transit = static_cast<float>(_session->RoundTripMs(driver) + _session->RoundTripMs(_session->LocalPlayer()))
        * 0.5f / 1000.0f;
    _motion.SetTransit(transit);
    _motion.Apply({motion->SimTime, motion->Position, motion->Rotation, motion->Velocity});
    // The speed, angles and meters on show come straight from the block, not from _motion.
    if (CarController* car = Car())
        car->SetDisplayState(motion->Velocity.Magnitude(), motion->MovingAngle, motion->DriftAngle, motion->DriftValue,
            motion->FeverValue);
}

void CarNetworkAdapter::Detach()
{
    // Set before the checks below, so Detach runs once even if the block or the car is missing,
    // and FixedUpdate stops steering.
    _detached = true;
    _motion.Reset();
    const auto motion = CarStateBlock::ReadMotion(Words());
    CarController* car = Car();
    if (!motion || !car)
        return;
    // The body carries on under physics with the last replicated velocity. Without gravity turned
    // back on it would not fall with the road.
    if (auto* body = GetComponent<Engine::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetVelocity(motion->Velocity);
        body->SetAngularVelocity(Engine::Vector3::Zero());
    }
    // Only a finished car gets the finish forces; one that is out of the race keeps just its
    // velocity.
    if (FinishTick() > 0)
        car->ApplyFinishForces();
    // Drift and fever are shown as zero because Update reads no more states after this and the old
    // values would stay.
    car->SetDisplayState(motion->Velocity.Magnitude(), motion->MovingAngle, 0, 0, 0);
}

// Called from both Update and FixedUpdate, so _eliminationFxPlayed limits the effect to one play.
void CarNetworkAdapter::CheckEliminationFx()
{
    if (_eliminationFxPlayed)
        return;
    // ReadMarks lets only types 0 to 2 through, which bounds the value cast to EliminationType
    // below.
    const auto marks = CarStateBlock::ReadMarks(Words());
    if (!marks || !marks->Eliminated)
        return;
    _eliminationFxPlayed = true;
    if (auto* elimination = GetComponent<OpponentElimination>())
        elimination->PlayEliminationFx(static_cast<EliminationType>(marks->EliminationType));
}

void CarNetworkAdapter::OnEliminationRequested(EliminationType type)
{
    const double now = GameTime();
    // A request at 10.0 s blocks further ones until 10.5 s. With authority there is no owner to
    // ask, so nothing is sent.
    if (now < _nextEliminationRequestTime || HasAuthority())
        return;
    _nextEliminationRequestTime = now + EliminationRequestCooldown;
    const std::uint32_t argument = static_cast<std::uint32_t>(type);
    _session->Rpc(_id, NetworkTemplates::CarComponent, NetworkTemplates::RequestEliminationCall, std::span(&argument, 1));
}

void CarNetworkAdapter::OnRpc(const RpcCall& call)
{
    // Authority may have moved while the call was on its way, and only the current owner may
    // confirm a hit.
    if (call.object != _id || !HasAuthority())
        return;
    switch (_requests.Judge(call, _session->Players(), GameTime())) {
    case EliminationRequestGate::Verdict::Accept:
        if (auto* elimination = GetComponent<OpponentElimination>())
            elimination->ConfirmElimination(static_cast<EliminationType>(call.arguments[0]));
        return;
    case EliminationRequestGate::Verdict::TooSoon:
        return; // two clients hitting at once is ordinary
    default:
        WarnDropped("elimination request");
        return;
    }
}

// Restores gravity and the owner-only components ahead of the take-over. _detached stays set, so
// FixedUpdate no longer steers the body and Update will not call Detach.
void CarNetworkAdapter::StopFollowingRemote()
{
    _motion.Reset();
    _detached = true;
    if (auto* body = GetComponent<Engine::Rigidbody>())
        body->SetUseGravity(true);
    if (auto* ownerOnly = GetComponent<Cars::Core::OwnerOnlyComponents>())
        ownerOnly->EnableForOwner();
}

void CarNetworkAdapter::OnAuthorityChanged()
{
    const bool authority = HasAuthority();
    if (auto* elimination = GetComponent<OpponentElimination>())
        elimination->SetAuthority(authority);
    if (!authority)
        return;
    _eliminationRequested.Reset();
    SetupAsOwner();
    // Raised last, so a subscriber finds the car already set up as owner.
    AuthorityGained.Invoke(*this);
}

void CarNetworkAdapter::OnDestroy()
{
    // Both handlers capture this, so they must be dropped before the adapter goes away.
    _eliminated.Reset();
    _eliminationRequested.Reset();
}

} // namespace CodeBase::Online
