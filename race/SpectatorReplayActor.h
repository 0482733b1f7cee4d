#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/IReplayable.h"
#include "race/SpectatorLODGroup.h"

namespace CodeBase::Race {

// A spectator in the replay: whether its static body was shown at each
// recorded step, so that it switches to its animated body at the same frame
// of the playback.
class SpectatorReplayActor final : public Engine::Component, public IReplayable {
public:
    // Authored.
    Engine::Handle<SpectatorLODGroup> _group;

    void RecordState() override;
    void StartReplay() override;
    void Initialize() override { }
    void PlayStateAt(int frame) override;
    void SetDefaults() override { _states.clear(); }
    void OnEndRace() override { }

    const std::vector<bool>& States() const { return _states; }

private:
    std::vector<bool> _states; // the optimised skin visible
};

} // namespace CodeBase::Race
