#pragma once

#include <string>
#include <vector>

#include "platform/ConsentState.h"
#include "platform/IConsentDialogs.h"

namespace CodeBase::Platform {

// The consent dialogs of runs without the dialog screens: headless runs,
// tests, and the windowed game until its dialog screens exist. Each dialog
// answers at once with the scripted ads answer, which is No unless a test
// says otherwise, so nothing personalised is ever switched on without a
// player having said yes. Every dialog shown is logged and recorded.
class ScriptedConsentDialogs final : public IConsentDialogs {
public:
    explicit ScriptedConsentDialogs(ConsentState adsAnswer = ConsentState::No);

    void ShowGdprConsent(IGdprService& gdpr, std::function<void()> closed) override;
    void ShowGeneralConsent(std::function<void()> closed) override;
    void ShowPrivacySettings(IGdprService& gdpr, std::function<void()> closed) override;

    void SetAdsAnswer(ConsentState answer) { _adsAnswer = answer; }
    // "GdprConsent", "GeneralConsent", "PrivacySettings", oldest first.
    const std::vector<std::string>& Shown() const { return _shown; }

private:
    ConsentState _adsAnswer;
    std::vector<std::string> _shown;
};

} // namespace CodeBase::Platform
