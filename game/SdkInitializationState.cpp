/*
 * Enter subscribes to the mediation service's report, starts the three services and leaves the
 * rest to OnSdkInitialized, which enters ABTestingState. While _entering is true a report waits in
 * _earlyReport; afterwards it goes straight through. Both paths end in the same handler.
 */
#include "game/SdkInitializationState.h"

#include "core/IGameStateMachine.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/ABTestingState.h"
#include "game/FlowTrace.h"
#include "online/IAccountService.h"
#include "platform/IAnalyticsService.h"

namespace CodeBase::Infrastructure::States {

SdkInitializationState::SdkInitializationState(IGameStateMachine& stateMachine, Platform::IAnalyticsService& analytics,
    Online::IAccountService& account, Sdk::Ads::AdMediation& mediation, std::string sdkKey)
    : _stateMachine(stateMachine)
    , _analytics(analytics)
    , _account(account)
    , _mediation(mediation)
    , _sdkKey(std::move(sdkKey))
{
}

void SdkInitializationState::Enter()
{
    FlowTrace::Entered("SdkInitializationState");
    _awaited = "the ad-mediation SDK's initialised notification";
    _earlyReport.reset();
    _entering = true;
    // The subscription comes before Initialize, because a report raised inside that call would
    // otherwise be missed and start-up would stay in this state.
    _sdkInitialized = _mediation.Initialized.Subscribe([this](const Sdk::Ads::SdkConfiguration& configuration) {
        // Moving on from inside Initialize would run the rest of start-up
        // before analytics and the sign-in have begun.
        if (_entering)
            _earlyReport = configuration;
        else
            OnSdkInitialized(configuration);
    });
    _mediation.SetDoNotSell(true);
    _mediation.Initialize(_sdkKey);
    _analytics.Initialize();
    _account.EnsureSignedIn();
    _entering = false;
    if (_earlyReport) {
        // The copy is taken before the reset, since the handler receives a reference and the
        // optional's own value is destroyed here.
        const Sdk::Ads::SdkConfiguration configuration = *_earlyReport;
        _earlyReport.reset();
        OnSdkInitialized(configuration);
    }
}

void SdkInitializationState::OnSdkInitialized(const Sdk::Ads::SdkConfiguration& configuration)
{
    _awaited = {};
    // Unsubscribing before the state change keeps a repeated report from entering ABTestingState a
    // second time.
    _sdkInitialized.Reset();
    Engine::Log::Info("Ads",
        Engine::Format("sdkConfiguration.CountryCode: {0}, sdkConfiguration.IsSuccessfullyInitialized: {1}",
            configuration.countryCode, configuration.isSuccessfullyInitialized ? "True" : "False"));
    _analytics.SubscribeAdRevenue();
    _stateMachine.Enter<ABTestingState>();
}

} // namespace CodeBase::Infrastructure::States
