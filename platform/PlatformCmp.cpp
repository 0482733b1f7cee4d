/*
 * Wraps the consent platform's asynchronous calls so that the game moves on whether the answer is
 * a success or an error. Errors are logged and then follow the same path as a success. The
 * callbacks use this object, so it must outlive any pending request or open form. The status
 * queries read the platform on each call and cache nothing.
 */
#include "platform/PlatformCmp.h"

#include "engine/base/Log.h"
#include "sdk/consent/ConsentPlatform.h"

namespace CodeBase::Platform {

using Sdk::Consent::ConsentStatus;

PlatformCmp::PlatformCmp(Sdk::Consent::ConsentPlatform& platform)
    : _platform(platform)
{
}

void PlatformCmp::Initialize()
{
    _platform.RequestConsentInfoUpdate({false}, [this](const std::optional<std::string>& error) {
        if (error)
            Engine::Log::Error("Privacy", "Consent information update failed: " + *error);
        Initialized.Invoke();
    });
}

bool PlatformCmp::IsIabConsentFrameworkRequired() const
{
    const ConsentStatus status = _platform.GetConsentStatus();
    // Obtained counts too: the player has answered, but the framework still governs that answer.
    // ConsentRequired is true only while the answer is outstanding.
    return status == ConsentStatus::Required || status == ConsentStatus::Obtained;
}

bool PlatformCmp::ConsentRequired() const
{
    return _platform.GetConsentStatus() == ConsentStatus::Required;
}

bool PlatformCmp::IsSettingsRequired() const
{
    return _platform.GetPrivacyOptionsRequirementStatus() == Sdk::Consent::PrivacyOptionsRequirementStatus::Required;
}

void PlatformCmp::DisplayGdprConsentDialog(std::function<void()> closeCallback)
{
    _platform.LoadAndShowConsentFormIfRequired(
        [this, closeCallback = std::move(closeCallback)](const std::optional<std::string>& error) {
            if (error)
                Engine::Log::Error("Privacy", "Cmp form load error: " + *error);
            // The event comes before closeCallback, so listeners have been told by the time the
            // caller continues.
            DialogFormClosed.Invoke();
            if (closeCallback)
                closeCallback();
        });
}

void PlatformCmp::DisplayGdprSettingsDialog(std::function<void()> closeCallback)
{
    _platform.ShowPrivacyOptionsForm(
        [this, closeCallback = std::move(closeCallback)](const std::optional<std::string>& error) {
            if (error)
                Engine::Log::Error("Privacy", "Privacy Settings Error: " + *error);
            DialogFormClosed.Invoke();
            if (closeCallback)
                closeCallback();
        });
}

} // namespace CodeBase::Platform
