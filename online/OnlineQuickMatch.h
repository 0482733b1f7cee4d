#pragma once

#include <functional>

#include "online/OnlineFwd.h"
#include "race/IRaceMode.h"
#include "race/RaceFwd.h"

namespace CodeBase::Online {

// The online race mode: results touch no record; leaving the mode leaves
// the session and clears the match away (`onExit`).
class OnlineQuickMatch final : public Race::IRaceMode {
public:
    OnlineQuickMatch(INetworkService& network, Race::IRaceResultScene& scene, std::function<void()> onExit = {});

    const Race::RaceModeRules& Rules() const override { return _rules; }
    void ApplyRaceResults(bool) override { }
    void ShowResultScreen() override;
    void ShowFailScreen() override;
    void Exit() override;

private:
    INetworkService& _network;
    Race::IRaceResultScene& _scene;
    std::function<void()> _onExit;
    Race::RaceModeRules _rules{false, true};
};

} // namespace CodeBase::Online
