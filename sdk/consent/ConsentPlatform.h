#pragma once

#include "engine/base/DelayedCalls.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RecentLines.h"
#include "engine/prefs/IPreferenceStore.h"

namespace Sdk::Consent {

// Where the player stands under the consent framework (TCF v2). The numbers
// are the vendor's; the game tests for Required and Obtained.
enum class ConsentStatus {
    Unknown = 0, // no consent information yet
    NotRequired = 1, // the framework does not apply here
    Required = 2, // it applies and the player has not answered yet
    Obtained = 3, // it applies and the player has answered
};

enum class PrivacyOptionsRequirementStatus {
    Unknown = 0,
    NotRequired = 1,
    Required = 2, // the game must offer a way to reopen the privacy options
};

// What the player answers on a form.
enum class FormAnswer {
    AcceptAll,
    RejectAll,
    Custom, // the purpose strings of the FormReply, as given
};

// How the next consent-information updates answer.
struct UpdateReply {
    bool success = true;
    std::string error = "consent information could not be fetched";
    double delaySeconds = 0.0; // of Update time; 0: at the next Update
    bool immediate = false; // answer inside the call instead
};

// How forms behave: whether they load, and what the player answers.
struct FormReply {
    bool success = true;
    std::string error = "consent form could not be loaded";
    FormAnswer answer = FormAnswer::AcceptAll;
    // For FormAnswer::Custom: one '0' or '1' per purpose, purpose 1 first.
    std::string purposeConsents;
    std::string purposeLegitimateInterests;
    double delaySeconds = 0.0; // how long the player takes; 0: at the next Update
    bool immediate = false;
    // The form stays on screen until AnswerShowingForm gives the player's
    // answer (a played game draws it and waits); `answer` and the delay are
    // not used then. A form that fails to load still fails by the script.
    bool answeredByPlayer = false;
};

struct ConsentSettings {
    // Whether the framework applies to this player (a region setting). Off by
    // default: most runs need no consent form.
    bool consentRequired = false;
    // Where consent applies: whether the privacy-options form must be offered.
    bool privacyOptionsRequired = true;
    UpdateReply update;
    FormReply form;
};

struct RequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// A stand-in for the vendor's consent-management platform: it answers the
// consent-information update, shows the consent and privacy-options forms
// (answered by the script, or, with FormReply::answeredByPlayer, by the
// player through AnswerShowingForm on the form the game draws for it) and
// keeps the
// standard consent strings in the device preferences, where the game reads
// them:
//
//     "IABTCF_gdprApplies"                 integer, 1 where the framework applies, else 0
//     "IABTCF_PurposeConsents"             '0'/'1' per purpose (11 purposes), purpose 1 first
//     "IABTCF_PurposeLegitimateInterests"  likewise
//
// Every answer arrives through its callback, on the main thread, from
// Update() (or inside the call when scripted immediate). An answer that
// fails still arrives, carrying its error text. Main thread only.
class ConsentPlatform {
public:
    static constexpr std::string_view GdprAppliesKey = "IABTCF_gdprApplies";
    static constexpr std::string_view PurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr std::string_view PurposeLegitimateInterestsKey = "IABTCF_PurposeLegitimateInterests";
    static constexpr int PurposeCount = 11;

    // Empty when the operation succeeded, else why it failed.
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    explicit ConsentPlatform(Engine::IPreferenceStore& preferences, ConsentSettings settings = {});
    ConsentPlatform(const ConsentPlatform&) = delete;
    ConsentPlatform& operator=(const ConsentPlatform&) = delete;

    // --- consent information ---------------------------------------------
    // Asks for the player's consent status. On success the status follows the
    // settings (Obtained where consent applies and was answered before) and
    // "IABTCF_gdprApplies" is stored. On failure the status stays what the
    // device last knew: Unknown on a first run, else the stored answer.
    void RequestConsentInfoUpdate(RequestParameters parameters, Completion done);
    ConsentStatus GetConsentStatus() const { return _status; }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const;

    // --- forms -------------------------------------------------------------
    // Shows the consent form when the status is Required; otherwise answers
    // at once (no error) without a form. When the player answers, the purpose
    // strings are stored and flushed and the status becomes Obtained. A form
    // that fails to load stores nothing and answers with its error.
    void LoadAndShowConsentFormIfRequired(Completion dismissed);
    // Shows the privacy-options form; the player's answer replaces the
    // stored strings. Fails (still answering) before a successful update.
    void ShowPrivacyOptionsForm(Completion dismissed);
    // A form is on screen (waiting for the player's scripted answer).
    bool IsFormShowing() const { return _formsShowing > 0; }
    // A form waits for AnswerShowingForm (FormReply::answeredByPlayer), and
    // which one: "consent form" or "privacy options form".
    bool IsAwaitingPlayer() const { return _awaiting.has_value(); }
    const std::string& ShowingFormKind() const;
    // The player's answer to the waiting form (AcceptAll or RejectAll; a
    // Custom answer takes the script's strings). Stored and flushed at once;
    // the form's callback follows at the next Update. Nothing when no form
    // waits.
    void AnswerShowingForm(FormAnswer answer);

    // --- frame pump and scripting -------------------------------------------
    // Delivers the answers that are due; call once per frame with the frame's
    // length in seconds. Answers scheduled by a callback wait for the next call.
    void Update(double deltaSeconds);
    // The script for later calls; a test changes it between calls.
    ConsentSettings& Settings() { return _settings; }
    // The latest operations (RecentLines; not the read-outs), oldest first:
    // "RequestConsentInfoUpdate(underAgeOfConsent=false)",
    // "LoadAndShowConsentFormIfRequired", "ShowPrivacyOptionsForm",
    // "AnswerShowingForm(AcceptAll)".
    const std::vector<std::string>& Calls() const { return _calls.Lines(); }

private:

    void Schedule(double delaySeconds, bool immediate, std::function<void()> call);
    void ShowForm(std::string_view kind, Completion dismissed);
    void ApplyAnswer(const FormReply& reply);
    ConsentStatus StatusFromStore() const;

    Engine::IPreferenceStore& _preferences;
    ConsentSettings _settings;
    ConsentStatus _status = ConsentStatus::Unknown;
    bool _updated = false;
    int _formsShowing = 0;
    struct AwaitedForm {
        std::string kind;
        FormReply reply;
        Completion dismissed;
    };
    std::optional<AwaitedForm> _awaiting;
    Engine::DelayedCalls _replies;
    Engine::RecentLines _calls;
};

} // namespace Sdk::Consent
