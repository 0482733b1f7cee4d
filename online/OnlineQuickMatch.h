#pragma once

#include "online/OnlineFwd.h"
#include "race/IRaceMode.h"
#include "race/RaceFwd.h"

namespace CodeBase::Online {

// The online race mode: results touch no record; leaving the mode leaves
// the session.
class OnlineQuickMatch final : public Race::IRaceMode {
public:
    OnlineQuickMatch(INetworkService& network, Race::IRaceResultScene& scene);

    const Race::RaceModeRules& Rules() const override { return _rules; }
    void ApplyRaceResults(bool) override { }
    void ShowResultScreen() override;
    void ShowFailScreen() override;
    void Exit() override;

private:
    INetworkService& _network;
    Race::IRaceResultScene& _scene;
    Race::RaceModeRules _rules{false, true};
};

} // namespace CodeBase::Online
