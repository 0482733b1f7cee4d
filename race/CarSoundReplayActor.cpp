/*
 * Samples a car's fever once per recorded step and feeds it back by frame index. The start event
 * only raises a flag; the next RecordState stores it with the current value and lowers it, so a
 * start falls in exactly one step.
 */
#include "race/CarSoundReplayActor.h"

#include "engine/scene/Object.h"

namespace CodeBase::Race {

void CarSoundReplayActor::Initialize()
{
    _fever = Engine::MakeHandle(GetObject()->GetComponent<Cars::Core::FeverModeController>());
    Listen();
}

void CarSoundReplayActor::Listen()
{
    Cars::Core::FeverModeController* fever = _fever.Get();
    // Initialize and OnEnable both come here, so an active subscription is kept rather than
    // doubled.
    if (fever && !_started.Active())
        _started = fever->Started.Subscribe([this] { _pendingStart = true; });
}

void CarSoundReplayActor::RecordState()
{
    const Cars::Core::FeverModeController* fever = _fever.Get();
    _states.push_back({_pendingStart, fever ? fever->FeverValue() : 0.0f});
    _pendingStart = false;
}

void CarSoundReplayActor::PlayStateAt(int frame)
{
    Cars::Core::FeverModeController* fever = _fever.Get();
    if (!fever || frame < 0 || frame >= static_cast<int>(_states.size()))
        return;
    const State& state = _states[static_cast<std::size_t>(frame)];
    fever->SetReplayState(state.FeverValue, state.FeverStarted);
}

void CarSoundReplayActor::SetDefaults()
{
    _states.clear();
    _pendingStart = false;
}

} // namespace CodeBase::Race
