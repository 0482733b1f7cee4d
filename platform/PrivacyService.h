#pragma once

#include <memory>
#include <string_view>

#include "core/CoreFwd.h"
#include "engine/device/DeviceFwd.h"
#include "engine/prefs/PrefsFwd.h"
#include "platform/IPrivacyService.h"
#include "platform/PlatformCmp.h"
#include "platform/PlatformFwd.h"
#include "sdk/consent/ConsentFwd.h"

namespace CodeBase::Platform {

// The privacy service over the consent platform. Besides the static data
// and the localisation it is given the device's preference store (where the
// consent answers and strings live), the consent platform, the game's own
// consent dialogs and the device (for the privacy policy page).
class PrivacyService final : public IPrivacyService {
public:
    static constexpr std::string_view PrivacyPolicyUrl = "https://skyport-drift.example/privacy";

    PrivacyService(const Services::StaticData::IStaticDataService& staticData,
        Services::Localization::ILocalizationService& localization, Sdk::Consent::ConsentPlatform& consentPlatform,
        Engine::IPreferenceStore& preferences, IConsentDialogs& dialogs, Engine::IDevice& device);
    ~PrivacyService() override;

    IGdprService& Gdpr() override;
    IConsentFlow& ConsentFlow() override;
    bool IsConsentFlowRequired() const override;
    void Initialize() override;
    void OpenPrivacyPolicyUrl(std::function<void()> closeCallback) override;
    void ShowPrivacySettingsDialog(std::function<void()> closeCallback) override;

    // An address the privacy page may be opened at: https, no spaces, quotes
    // or control characters.
    static bool IsHttpsUrl(std::string_view url);

private:
    void OnCmpInitialized();

    Engine::IPreferenceStore& _preferences;
    IConsentDialogs& _dialogs;
    Engine::IDevice& _device;
    PlatformCmp _cmp;
    Engine::Subscription _cmpInitialized;
    std::unique_ptr<PrivacyFactory> _factory;
    std::unique_ptr<IGdprService> _gdpr;
    std::unique_ptr<IConsentFlow> _consentFlow;
};

} // namespace CodeBase::Platform
