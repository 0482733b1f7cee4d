#include "platform/PrivacyService.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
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

bool PrivacyService::IsHttpsUrl(std::string_view url)
{
    constexpr std::string_view Scheme = "https://";
    if (url.size() <= Scheme.size() || url.substr(0, Scheme.size()) != Scheme)
        return false;
    // Nothing that could end the address early or start a second argument.
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    }
    return true;
}

void PrivacyService::OpenPrivacyPolicyUrl(std::function<void()> closeCallback)
{
    // The device hands the address to the opener as one argument (never
    // through a shell); only a plain https address gets that far.
    if (IsHttpsUrl(PrivacyPolicyUrl))
        _device.OpenUrl(PrivacyPolicyUrl);
    else
        Engine::Log::Warning("Privacy", "The privacy policy address is not an https address; it is not opened");
    // The caller goes on whatever the browser does: a settings button waiting
    // for this callback must never stay stuck.
    if (closeCallback)
        closeCallback();
}

void PrivacyService::ShowPrivacySettingsDialog(std::function<void()> closeCallback)
{
    ConsentFlow().DisplaySettingsDialog(std::move(closeCallback));
}

} // namespace CodeBase::Platform
