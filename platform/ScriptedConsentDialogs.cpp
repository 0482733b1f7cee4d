/*
 * Answers each consent dialog synchronously instead of drawing one: the call records a name, logs
 * a line and runs the closed callback before it returns. The two dialogs that take a GDPR service
 * also hand it the scripted ads answer. The general dialog leaves ads consent untouched.
 */
#include "platform/ScriptedConsentDialogs.h"

#include "engine/base/Log.h"
#include "platform/IGdprService.h"

namespace CodeBase::Platform {

namespace {
const char* AnswerName(ConsentState state)
{
    switch (state) {
    case ConsentState::Yes: return "Yes";
    case ConsentState::No: return "No";
    case ConsentState::Unknown: break;
    }
    return "Unknown";
}
} // namespace

ScriptedConsentDialogs::ScriptedConsentDialogs(ConsentState adsAnswer)
    : _adsAnswer(adsAnswer)
{
}

void ScriptedConsentDialogs::ShowGdprConsent(IGdprService& gdpr, std::function<void()> closed)
{
    _shown.emplace_back("GdprConsent");
    Engine::Log::Info("Privacy", std::string("Consent dialog answered by script: ads ") + AnswerName(_adsAnswer));
    // Set before closed runs, so whatever the caller continues with comes after the answer.
    gdpr.SetAdsConsentState(_adsAnswer);
    // Calling an empty std::function throws, hence the test.
    if (closed)
        closed();
}

void ScriptedConsentDialogs::ShowGeneralConsent(std::function<void()> closed)
{
    _shown.emplace_back("GeneralConsent");
    Engine::Log::Info("Privacy", "General consent dialog answered by script");
    if (closed)
        closed();
}

void ScriptedConsentDialogs::ShowPrivacySettings(IGdprService& gdpr, std::function<void()> closed)
{
    _shown.emplace_back("PrivacySettings");
    Engine::Log::Info("Privacy", std::string("Privacy settings answered by script: ads ") + AnswerName(_adsAnswer));
    gdpr.SetAdsConsentState(_adsAnswer);
    if (closed)
        closed();
}

} // namespace CodeBase::Platform
