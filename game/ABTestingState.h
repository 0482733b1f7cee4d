#pragma once

#include "core/IState.h"

namespace Sdk::Analytics {
class AnalyticsPlatform;
}
namespace CodeBase::Services::PersistentProgress {
class IPersistentProgressService;
}
namespace CodeBase::Services::StaticData {
class IStaticDataService;
}

namespace CodeBase::Infrastructure::States {

class IGameStateMachine;

// Chooses the ad strategy (remembered, then remote) and hands it on.
class ABTestingState final : public IStateSimple {
public:
    // `analytics` carries the remote configuration the choice follows.
    ABTestingState(IGameStateMachine& stateMachine,
        const CodeBase::Services::StaticData::IStaticDataService& staticData,
        CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
        Sdk::Analytics::AnalyticsPlatform& analytics);

    void Enter() override;
    void Exit() override { }

private:
    IGameStateMachine& _stateMachine;
    const CodeBase::Services::StaticData::IStaticDataService& _staticData;
    CodeBase::Services::PersistentProgress::IPersistentProgressService& _progressService;
    Sdk::Analytics::AnalyticsPlatform& _analytics;
};

} // namespace CodeBase::Infrastructure::States
