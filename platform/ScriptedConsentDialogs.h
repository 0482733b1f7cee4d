#pragma once

#include <string>
#include <vector>

#include "platform/ConsentState.h"
#include "platform/IConsentDialogs.h"

namespace CodeBase::Platform {

// The consent dialogs of runs nobody plays: headless runs, runs driven by
// the autopilot, and tests (a played window shows the real dialogs,
// UI::PrivacyDialogs). Each dialog answers at once with the scripted ads
// answer, which is No unless the run says otherwise (--consent yes), so
// nothing personalised is ever switched on without someone having said yes.
// Every dialog shown is logged and recorded.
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
