#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/IReplayable.h"

namespace CodeBase::Race {

// A loose body of the race (a knocked cone, a barrier piece): its world pose
// every recorded step. Playback makes the body kinematic and still and moves
// it with kinematic moves, so it sweeps along its recorded path and pushes
// nothing off it.
class SimpleReplayActor final : public Engine::Component, public IReplayable {
public:
    struct State {
        Engine::Vector3 Position;
        Engine::Quaternion Rotation = Engine::Quaternion::Identity();
    };

    void RecordState() override;
    void StartReplay() override;
    void Initialize() override;
    void PlayStateAt(int frame) override;
    void SetDefaults() override;
    void OnEndRace() override { }

    const std::vector<State>& States() const { return _states; }

private:
    Engine::Handle<Engine::Rigidbody> _body;
    std::vector<State> _states;
    bool _playable = false;
};

} // namespace CodeBase::Race
