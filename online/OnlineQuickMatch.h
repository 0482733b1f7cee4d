#pragma once

#include "race/IRaceMode.h"

namespace CodeBase::Race {
class IRaceResultScene;
}

namespace CodeBase::Online {

class INetworkService;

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
