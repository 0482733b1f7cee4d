#pragma once

#include <vector>

#include "cars/FeverModeController.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/IReplayable.h"

namespace CodeBase::Race {

// The fever of a car in the replay: each recorded step keeps the fever value
// and whether a fever started since the last step, so the playback lights
// the boost (its flame and sound follow the fever controller) at the same
// frames.
class CarSoundReplayActor final : public Engine::Component, public IReplayable {
public:
    struct State {
        bool FeverStarted = false;
        float FeverValue = 0.0f;
    };

    void RecordState() override;
    void StartReplay() override { PlayStateAt(0); }
    void Initialize() override;
    void PlayStateAt(int frame) override;
    void SetDefaults() override;
    void OnEndRace() override { }

    const std::vector<State>& States() const { return _states; }

    void OnEnable() override { Listen(); }
    void OnDisable() override { _started.Reset(); }

private:
    void Listen();

    Engine::Handle<Cars::Core::FeverModeController> _fever;
    Engine::Subscription _started;
    std::vector<State> _states;
    bool _pendingStart = false;
};

} // namespace CodeBase::Race
