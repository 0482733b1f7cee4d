#pragma once

#include <memory>
#include <string_view>

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "engine/base/Event.h"
#include "engine/routine/Routine.h"
#include "game/GameFwd.h"
#include "game/IStartupWait.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Infrastructure::States {

// Settles privacy consent before any advertising or analytics starts: one
// physics step, the privacy service's initialisation, the consent dialogs
// when they are needed, then the answers go to the ad-mediation and
// analytics services.
class PrivacyConsentState final : public IStatePayloaded<bool>, public IStartupWait {
public:
    // `platform` gives the ad-mediation and analytics services the answers go to.
    PrivacyConsentState(IGameStateMachine& stateMachine, Platform::IPrivacyService& privacyService,
        ICoroutineRunner& runner, const CodeBase::Services::StaticData::IStaticDataService& staticData,
        GamePlatform& platform);
    ~PrivacyConsentState() override;

    // The payload (whether GDPR applies) is not used.
    void Enter(bool isGdprApplicable) override;
    void Exit() override { }

    std::string_view AwaitedCallback() const override { return _awaited; }

private:
    static Engine::Routine InitializePrivacy(PrivacyConsentState* self);
    void OnPrivacyInitialized();
    void ApplyPrivacySettings();

    IGameStateMachine& _stateMachine;
    Platform::IPrivacyService& _privacyService;
    ICoroutineRunner& _runner;
    const CodeBase::Services::StaticData::IStaticDataService& _staticData;
    GamePlatform& _platform;
    Engine::Subscription _initialized;
    std::unique_ptr<Platform::MediatedAdsPrivacy> _adsPrivacy;
    std::unique_ptr<Platform::AnalyticsPrivacy> _analyticsPrivacy;
    std::string_view _awaited;
    bool _applied = false;
};

} // namespace CodeBase::Infrastructure::States
