#pragma once

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "sdk/analytics/AnalyticsFwd.h"

namespace CodeBase::Infrastructure::States {

// Chooses the ad strategy (remembered, then remote) and hands it on.
class ABTestingState final : public IStateSimple {
public:
    // `analytics` carries the remote configuration the choice follows; `runner`
    // is the app-wide main-thread runner its posted updates come back on.
    ABTestingState(IGameStateMachine& stateMachine,
        const CodeBase::Services::StaticData::IStaticDataService& staticData,
        CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
        Sdk::Analytics::AnalyticsPlatform& analytics, ICoroutineRunner& runner);

    void Enter() override;
    void Exit() override { }

private:
    IGameStateMachine& _stateMachine;
    const CodeBase::Services::StaticData::IStaticDataService& _staticData;
    CodeBase::Services::PersistentProgress::IPersistentProgressService& _progressService;
    Sdk::Analytics::AnalyticsPlatform& _analytics;
    ICoroutineRunner& _runner;
};

} // namespace CodeBase::Infrastructure::States
