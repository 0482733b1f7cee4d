/*
 * Plays the consent flow from scripted replies and keeps its outcome in the preference store. An
 * information update writes whether the rules apply and derives the status from the store; a
 * form's answer writes the purpose strings and turns Required into Obtained. Completions go
 * through Schedule, and Update moves the waiting ones forward. A form either answers itself after
 * its scripted delay or waits in _awaiting until AnswerShowingForm is called. The privacy options
 * form needs a successful update first.
 */
#include "sdk/consent/ConsentPlatform.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Sdk::Consent {
namespace {

constexpr std::string_view Tag = "Consent";

// Purpose 1 (store and access information) and purposes 3 to 6 (the
// personalisation ones) may not rest on legitimate interest under the
// framework's policy, so accepting everything still leaves them '0' there.
constexpr std::string_view AllConsents = "11111111111";
// Read from the left, the first digit being purpose 1: only purpose 2 and purposes 7 to 11 are
// set.
constexpr std::string_view AllowedLegitimateInterests = "01000011111";
constexpr std::string_view NoPurposes = "00000000000";

// An empty string passes; one longer than 64 characters fails even if it holds only the two
// digits.
bool IsPurposeString(std::string_view text)
{
    return text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

const char* StatusName(ConsentStatus status)
{
    switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
    }
    return "?";
}

} // namespace

ConsentPlatform::ConsentPlatform(Engine::IPreferenceStore& preferences, ConsentSettings settings)
    : _preferences(preferences)
    , _settings(std::move(settings))
{
    // Each digit stands for a purpose by its position, so a constant of another length must not
    // compile.
    static_assert(AllConsents.size() == PurposeCount && AllowedLegitimateInterests.size() == PurposeCount
        && NoPurposes.size() == PurposeCount);
}

void ConsentPlatform::RequestConsentInfoUpdate(RequestParameters parameters, Completion done)
{
    _calls.Add(
        Engine::Format("RequestConsentInfoUpdate(underAgeOfConsent={})", parameters.tagForUnderAgeOfConsent));
    // The reply is copied into the scheduled call, whereas consentRequired is read from the
    // settings only when the reply is delivered.
    const UpdateReply reply = _settings.update;
    Schedule(reply.delaySeconds, reply.immediate, [this, reply, done = std::move(done)] {
        std::optional<std::string> error;
        if (reply.success) {
            // Must come before StatusFromStore, which reads this key; the other way round the
            // status would reflect the previous run.
            _preferences.SetInt(GdprAppliesKey, _settings.consentRequired ? 1 : 0);
            _updated = true;
            _status = StatusFromStore();
            Engine::Log::Info(Tag, Engine::Format("consent information updated: status {}", StatusName(_status)));
        } else {
            // The device keeps what it learnt on an earlier run.
            _status = StatusFromStore();
            error = reply.error;
            Engine::Log::Warning(Tag,
                Engine::Format(
                    "consent information update failed: {} (status stays {})", reply.error, StatusName(_status)));
        }
        // Called last, so the callback already sees the new status. It gets nullopt on success and
        // the scripted error otherwise.
        if (done)
            done(error);
    });
}

PrivacyOptionsRequirementStatus ConsentPlatform::GetPrivacyOptionsRequirementStatus() const
{
    switch (_status) {
    case ConsentStatus::Unknown: return PrivacyOptionsRequirementStatus::Unknown;
    case ConsentStatus::NotRequired: return PrivacyOptionsRequirementStatus::NotRequired;
    case ConsentStatus::Required:
    case ConsentStatus::Obtained:
        // Whether the player has answered makes no difference here: once consent is required, the
        // setting alone decides if the game must offer the options.
        return _settings.privacyOptionsRequired ? PrivacyOptionsRequirementStatus::Required
                                                : PrivacyOptionsRequirementStatus::NotRequired;
    }
    return PrivacyOptionsRequirementStatus::Unknown;
}

void ConsentPlatform::LoadAndShowConsentFormIfRequired(Completion dismissed)
{
    _calls.Add("LoadAndShowConsentFormIfRequired");
    // Every other status, Unknown included, counts as nothing to show: dismissed is called with no
    // error and no form is counted as showing.
    if (_status != ConsentStatus::Required) {
        Schedule(0.0, _settings.form.immediate, [dismissed = std::move(dismissed)] {
            if (dismissed)
                dismissed(std::nullopt);
        });
        return;
    }
    ShowForm("consent form", std::move(dismissed));
}

void ConsentPlatform::ShowPrivacyOptionsForm(Completion dismissed)
{
    _calls.Add("ShowPrivacyOptionsForm");
    // Looks at this run's update rather than at the status. After a failed update the status may
    // be Obtained from an earlier run, and the form is still refused.
    if (!_updated) {
        Schedule(0.0, _settings.form.immediate, [dismissed = std::move(dismissed)] {
            Engine::Log::Warning(Tag, "privacy options asked for before the consent information was updated");
            if (dismissed)
                dismissed(std::string("consent information has not been updated"));
        });
        return;
    }
    ShowForm("privacy options form", std::move(dismissed));
}

// Takes one of two paths. A form the player answers is parked in _awaiting with its callback; any
// other is answered or failed by a scheduled call. Both raise _formsShowing at once and lower it
// just before dismissed runs.
void ConsentPlatform::ShowForm(std::string_view kind, Completion dismissed)
{
    const FormReply reply = _settings.form;
    // The strings matter only for a custom answer, as the other two use the constants above.
    // Throwing here, before any state changes, leaves no form half shown.
    if (reply.answer == FormAnswer::Custom
        && !(IsPurposeString(reply.purposeConsents) && IsPurposeString(reply.purposeLegitimateInterests)))
        throw std::invalid_argument("FormReply: purpose strings must hold only '0' and '1'");

    // A form scripted to fail never waits for the player, even with answeredByPlayer set; it takes
    // the scheduled path below.
    if (reply.answeredByPlayer && reply.success) {
        // There is a single slot. Overwriting it would lose the first form's dismissed callback,
        // so the second request is refused with an error and is not counted as showing.
        if (_awaiting) {
            Schedule(0.0, false, [kind = std::string(kind), dismissed = std::move(dismissed)] {
                Engine::Log::Warning(Tag, Engine::Format("{} refused: another form is on screen", kind));
                if (dismissed)
                    dismissed(std::string("another form is on screen"));
            });
            return;
        }
        ++_formsShowing;
        _awaiting = AwaitedForm{std::string(kind), reply, std::move(dismissed)};
        Engine::Log::Info(Tag, Engine::Format("{} on screen, waiting for the player", kind));
        return;
    }
    ++_formsShowing;
    Schedule(
        reply.delaySeconds, reply.immediate, [this, reply, kind = std::string(kind), dismissed = std::move(dismissed)] {
            // Lowered before the callback, so code run from dismissed no longer counts this form.
            --_formsShowing;
            std::optional<std::string> error;
            if (reply.success) {
                ApplyAnswer(reply);
                Engine::Log::Info(Tag, Engine::Format("{} answered", kind));
            } else {
                error = reply.error;
                Engine::Log::Warning(Tag, Engine::Format("{} failed: {}", kind, reply.error));
            }
            if (dismissed)
                dismissed(error);
        });
}

// Returns a reference, so the empty case needs a string that outlives the call. A kind returned
// from a waiting form is valid only until that form is answered.
const std::string& ConsentPlatform::ShowingFormKind() const
{
    static const std::string none;
    return _awaiting ? _awaiting->kind : none;
}

void ConsentPlatform::AnswerShowingForm(FormAnswer answer)
{
    // With no form waiting the call does nothing and is not recorded either.
    if (!_awaiting)
        return;
    // The form is moved out and the slot cleared first, so another form can take its place as soon
    // as this one is answered.
    AwaitedForm form = std::move(*_awaiting);
    _awaiting.reset();
    _calls.Add(Engine::Format("AnswerShowingForm({})", answer == FormAnswer::AcceptAll ? "AcceptAll"
            : answer == FormAnswer::RejectAll                                                ? "RejectAll"
                                                                                             : "Custom"));
    // Only the answer is replaced. For Custom the purpose strings are those copied from the
    // settings when the form was shown.
    form.reply.answer = answer;
    ApplyAnswer(form.reply);
    Engine::Log::Info(Tag, Engine::Format("{} answered by the player", form.kind));
    // The answer is stored by now, but the form counts as showing until this call runs. In
    // between, ShowingFormKind is already empty while _formsShowing still includes the form.
    Schedule(0.0, false, [this, kind = std::move(form.kind), dismissed = std::move(form.dismissed)] {
        --_formsShowing;
        if (dismissed)
            dismissed(std::nullopt);
    });
}

// Starts from the reply's own strings, which stand for a custom answer, and replaces both for
// accept all or reject all. The strings are written first and flushed last, so the flush covers
// them.
void ConsentPlatform::ApplyAnswer(const FormReply& reply)
{
    std::string_view consents = reply.purposeConsents;
    std::string_view interests = reply.purposeLegitimateInterests;
    if (reply.answer == FormAnswer::AcceptAll) {
        consents = AllConsents;
        interests = AllowedLegitimateInterests;
    } else if (reply.answer == FormAnswer::RejectAll) {
        consents = NoPurposes;
        interests = NoPurposes;
    }
    _preferences.SetString(PurposeConsentsKey, consents);
    _preferences.SetString(PurposeLegitimateInterestsKey, interests);
    // Only Required moves on. Changing an earlier answer through the privacy options leaves the
    // status at Obtained and just rewrites the strings.
    if (_status == ConsentStatus::Required)
        _status = ConsentStatus::Obtained;
    // An answer the player gave must survive a crash: asking again would be
    // the lesser evil, but forgetting a refusal is not acceptable.
    if (!_preferences.Flush())
        Engine::Log::Error(Tag, "the consent answer could not be written to disk");
}

// No stored flag gives Unknown and a flag other than 1 gives NotRequired. With the flag at 1, the
// presence of the consents key decides, not its content: a stored "00000000000" is a refusal, but
// still an answer, so the status is Obtained and the player is not asked again.
ConsentStatus ConsentPlatform::StatusFromStore() const
{
    if (!_preferences.HasKey(GdprAppliesKey))
        return ConsentStatus::Unknown;
    if (_preferences.GetInt(GdprAppliesKey) != 1)
        return ConsentStatus::NotRequired;
    return _preferences.HasKey(PurposeConsentsKey) ? ConsentStatus::Obtained : ConsentStatus::Required;
}

void ConsentPlatform::Schedule(double delaySeconds, bool immediate, std::function<void()> call)
{
    _replies.Schedule(delaySeconds, immediate, std::move(call));
}

// Replies scheduled with a delay count down in the seconds passed here, so it needs the real frame
// length.
void ConsentPlatform::Update(double deltaSeconds)
{
    _replies.Update(deltaSeconds);
}

} // namespace Sdk::Consent
