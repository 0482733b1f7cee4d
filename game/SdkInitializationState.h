#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "engine/base/Event.h"
#include "game/IStartupWait.h"
#include "online/OnlineFwd.h"
#include "platform/PlatformFwd.h"
#include "sdk/ads/AdMediation.h"

namespace CodeBase::Infrastructure::States {

// Starts the ad-mediation service (do-not-sell on, the SDK key), the
// analytics service and the account sign-in (not awaited), and moves on when
// the mediation service reports its start, whether it succeeded or not. A
// report that arrives inside the service's own start is held until the
// analytics service and the sign-in have been started too.
class SdkInitializationState final : public IStateSimple, public IStartupWait {
public:
    // `sdkKey` is the mediation service's application key, a setting of the
    // monetisation record; it is handed to the service and never logged.
    SdkInitializationState(IGameStateMachine& stateMachine, Platform::IAnalyticsService& analytics,
        Online::IAccountService& account, Sdk::Ads::AdMediation& mediation, std::string sdkKey);

    void Enter() override;
    void Exit() override { }

    std::string_view AwaitedCallback() const override { return _awaited; }

private:
    void OnSdkInitialized(const Sdk::Ads::SdkConfiguration& configuration);

    IGameStateMachine& _stateMachine;
    Platform::IAnalyticsService& _analytics;
    Online::IAccountService& _account;
    Sdk::Ads::AdMediation& _mediation;
    std::string _sdkKey;
    Engine::Subscription _sdkInitialized;
    bool _entering = false;
    std::optional<Sdk::Ads::SdkConfiguration> _earlyReport;
    std::string_view _awaited;
};

} // namespace CodeBase::Infrastructure::States
