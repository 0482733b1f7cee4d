/*
 * Runs the consent part of start-up and then enters SdkInitializationState. Enter starts a
 * coroutine that waits one physics step and initialises the privacy service; the service's event
 * leads to ApplyPrivacySettings, by way of the consent dialogs if they are required. `_applied`
 * lets the answers through once per entry, and `_awaited` names what start-up is waiting for.
 */
#include "game/PrivacyConsentState.h"

#include "core/ICoroutineRunner.h"
#include "core/IGameStateMachine.h"
#include "core/IStaticDataService.h"
#include "game/FlowTrace.h"
#include "game/GamePlatform.h"
#include "game/SdkInitializationState.h"
#include "platform/AnalyticsPrivacy.h"
#include "platform/IConsentFlow.h"
#include "platform/IPrivacyService.h"
#include "platform/MediatedAdsPrivacy.h"

namespace CodeBase::Infrastructure::States {

PrivacyConsentState::PrivacyConsentState(IGameStateMachine& stateMachine, Platform::IPrivacyService& privacyService,
    ICoroutineRunner& runner, const CodeBase::Services::StaticData::IStaticDataService& staticData,
    GamePlatform& platform)
    : _stateMachine(stateMachine)
    , _privacyService(privacyService)
    , _runner(runner)
    , _staticData(staticData)
    , _platform(platform)
{
}

PrivacyConsentState::~PrivacyConsentState() = default;

void PrivacyConsentState::Enter(bool)
{
    FlowTrace::Entered("PrivacyConsentState");
    _awaited = "one physics step";
    // Left set from an earlier entry, this would make OnPrivacyInitialized return at once and
    // start-up would stop here.
    _applied = false;
    _runner.StartCoroutine(InitializePrivacy(this));
}

Engine::Routine PrivacyConsentState::InitializePrivacy(PrivacyConsentState* self)
{
    co_await Engine::WaitForFixedStep();
    self->_awaited = "the privacy service's Initialized";
    // Subscribed before Initialize, so an event raised from inside that call is not missed. The
    // member keeps the subscription beyond the end of this coroutine.
    self->_initialized = self->_privacyService.Initialized.Subscribe([self] { self->OnPrivacyInitialized(); });
    self->_privacyService.Initialize();
}

void PrivacyConsentState::OnPrivacyInitialized()
{
    // The service announces every later update too (a refresh during play);
    // only the first answer belongs to start-up, later ones must not walk the
    // start-up chain again.
    if (_applied)
        return;
    if (!_privacyService.IsConsentFlowRequired()) {
        ApplyPrivacySettings();
        return;
    }
    _awaited = "the end of the consent dialog flow";
    _privacyService.ConsentFlow().Run([this] { ApplyPrivacySettings(); });
}

void PrivacyConsentState::ApplyPrivacySettings()
{
    // A consent flow that reports its end twice applies the answers once.
    if (_applied)
        return;
    _applied = true;
    _awaited = {};
    Platform::IGdprService& gdpr = _privacyService.Gdpr();
    _adsPrivacy = std::make_unique<Platform::MediatedAdsPrivacy>(gdpr, _platform.Ads());
    _adsPrivacy->Initialize();
    const auto& analytics = _staticData.Monetization().Analytics;
    // Missing analytics settings leave event submission on; only a setting that is present and
    // true turns it off.
    const bool eventSubmissionDisabled = analytics.has_value() && analytics->DisableEventSubmission;
    _analyticsPrivacy = std::make_unique<Platform::AnalyticsPrivacy>(
        gdpr, eventSubmissionDisabled, _platform.Analytics(), _platform.EngineAnalytics());
    _analyticsPrivacy->Initialize();
    // Entered last, after both privacy objects have been initialised with the player's answers.
    _stateMachine.Enter<SdkInitializationState>();
}

} // namespace CodeBase::Infrastructure::States
