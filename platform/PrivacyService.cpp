#include "platform/PrivacyService.h"

#include <stdexcept>
#include <string>

#include "engine/device/IDevice.h"
#include "platform/GeneralConsent.h"
#include "platform/IConsentFlow.h"
#include "platform/IGdprService.h"
#include "platform/PrivacyFactory.h"

namespace CodeBase::Platform {

PrivacyService::PrivacyService(const Services::StaticData::IStaticDataService&,
    Services::Localization::ILocalizationService&, Sdk::Consent::ConsentPlatform& consentPlatform,
    Engine::IPreferenceStore& preferences, IConsentDialogs& dialogs, Engine::IDevice& device)
    : _preferences(preferences)
    , _dialogs(dialogs)
    , _device(device)
    , _cmp(consentPlatform)
{
}

PrivacyService::~PrivacyService() = default;

IGdprService& PrivacyService::Gdpr()
{
    if (!_gdpr)
        throw std::logic_error("PrivacyService: the consent regime is not known before Initialized");
    return *_gdpr;
}

IConsentFlow& PrivacyService::ConsentFlow()
{
    if (!_consentFlow)
        throw std::logic_error("PrivacyService: the consent flow does not exist before Initialized");
    return *_consentFlow;
}

bool PrivacyService::IsConsentFlowRequired() const
{
    return GeneralConsent::IsNotAccepted(_preferences) || !_gdpr || _gdpr->ShouldShowConsentDialog();
}

void PrivacyService::Initialize()
{
    _cmpInitialized = _cmp.Initialized.Subscribe([this] { OnCmpInitialized(); });
    _cmp.Initialize();
}

void PrivacyService::OnCmpInitialized()
{
    // The regime is fixed by the first answer; a later update (a second
    // Initialize) announces again but keeps it.
    if (!_factory) {
        _factory = std::make_unique<PrivacyFactory>(_cmp, _dialogs, _preferences);
        _gdpr = _factory->CreateGdpr();
        _consentFlow = _factory->CreateConsentFlowOf(*_gdpr);
    }
    Initialized.Invoke();
}

void PrivacyService::OpenPrivacyPolicyUrl(std::function<void()>)
{
    _device.OpenUrl(PrivacyPolicyUrl);
}

void PrivacyService::ShowPrivacySettingsDialog(std::function<void()> closeCallback)
{
    ConsentFlow().DisplaySettingsDialog(std::move(closeCallback));
}

} // namespace CodeBase::Platform
