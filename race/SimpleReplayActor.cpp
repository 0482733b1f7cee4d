/*
 * Records the pose of an object frame by frame and plays it back on its rigidbody by frame index.
 * Initialize has to find the body before StartReplay, which makes it kinematic, puts it at the
 * first pose and allows PlayStateAt to move it.
 */
#include "race/SimpleReplayActor.h"

#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace CodeBase::Race {

void SimpleReplayActor::Initialize()
{
    _body = Engine::MakeHandle(GetObject()->GetComponent<Engine::Rigidbody>());
}

void SimpleReplayActor::RecordState()
{
    const Engine::Transform& node = GetObject()->GetTransform();
    _states.push_back({node.Position(), node.Rotation()});
}

void SimpleReplayActor::StartReplay()
{
    Engine::Rigidbody* body = _body.Get();
    // Cleared first, so that a missing body or an empty recording leaves PlayStateAt without
    // effect.
    _playable = false;
    if (!body)
        return;
    if (_states.empty()) {
        Engine::Log::Info("Replay", "!!! Empty states! name: " + GetObject()->Name());
        return;
    }
    body->SetIsKinematic(true);
    body->SetVelocity(Engine::Vector3::Zero());
    body->SetAngularVelocity(Engine::Vector3::Zero());
    _playable = true;
    // Frame 0 is where the playback starts from: put the body there at once.
    body->SetPosition(_states.front().Position);
    body->SetRotation(_states.front().Rotation);
}

void SimpleReplayActor::PlayStateAt(int frame)
{
    Engine::Rigidbody* body = _body.Get();
    // A frame past the end of the recording gives the body no new move.
    if (!_playable || !body || frame < 0 || frame >= static_cast<int>(_states.size()))
        return;
    const State& state = _states[static_cast<std::size_t>(frame)];
    body->MovePosition(state.Position);
    body->MoveRotation(state.Rotation);
}

void SimpleReplayActor::SetDefaults()
{
    _states.clear();
    _playable = false;
}

} // namespace CodeBase::Race
