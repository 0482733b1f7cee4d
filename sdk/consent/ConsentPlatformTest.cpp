/*
 * Runs ConsentPlatform against an in-memory preference store and checks what the game can observe:
 * the callback, the status, the stored consent strings and the recorded calls. Time moves only
 * through Update, so a test asks for something, steps the clock by hand and then looks at what
 * arrived. A consent-information update comes before any form, since the status it sets decides
 * whether the consent form is shown. Callbacks write into local Answer variables, which tell an
 * answer not yet arrived from one without an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "sdk/consent/ConsentPlatform.h"

namespace Sdk::Consent {
namespace {

using Answer = std::optional<std::optional<std::string>>; // outer: arrived; inner: error

// Gives a callback that records its result in the caller's variable. It keeps a reference, so the
// variable must live until the answer is delivered. A successful result fills the outer optional
// with an empty inner one: EXPECT_FALSE(answer) means nothing arrived, while EXPECT_FALSE(*answer)
// means it arrived without an error.
ConsentPlatform::Completion Into(Answer& answer)
{
    return [&answer](const std::optional<std::string>& error) { answer = error; };
}

TEST(ConsentPlatform, NotRequiredByDefaultAndNoFormIsShown)
{
    Engine::MemoryPreferenceStore prefs;
    ConsentPlatform cmp(prefs);
    EXPECT_EQ(cmp.GetConsentStatus(), ConsentStatus::Unknown);

    Answer updated;
    cmp.RequestConsentInfoUpdate({}, Into(updated));
    EXPECT_FALSE(updated) << "answers arrive from Update, never inside the call";
    cmp.Update(0.0);
    // This has to be an ASSERT: the next line dereferences the outer optional, which is undefined
    // when no answer arrived.
    ASSERT_TRUE(updated);
    EXPECT_FALSE(*updated);
    EXPECT_EQ(cmp.GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(cmp.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::NotRequired);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs.GetInt(ConsentPlatform::GdprAppliesKey, -1), 0);

    Answer dismissed;
    cmp.LoadAndShowConsentFormIfRequired(Into(dismissed));
    EXPECT_FALSE(cmp.IsFormShowing());
    cmp.Update(0.0);
    ASSERT_TRUE(dismissed);
    EXPECT_FALSE(*dismissed);
    EXPECT_FALSE(prefs.HasKey(ConsentPlatform::PurposeConsentsKey));

    // The whole list is compared, so this also shows that Update and the status getters leave no
    // entry.
    EXPECT_EQ(cmp.Calls(),
        (std::vector<std::string>{
            "RequestConsentInfoUpdate(underAgeOfConsent=false)", "LoadAndShowConsentFormIfRequired"}));
}

TEST(ConsentPlatform, RequiredFormStoresTheAnswerAsConsentStrings)
{
    // Accept all gives consent for all 11 purposes, but sets legitimate interest only for purposes
    // 2 and 7 to 11. The custom strings have 9 and 10 digits and are expected back unchanged, so a
    // short answer is not padded to 11.
    const struct {
        const char* name;
        FormAnswer answer;
        std::string consents, interests; // given for Custom
        std::string storedConsents, storedInterests;
    } cases[] = {
        {"accept all", FormAnswer::AcceptAll, "", "", "11111111111", "01000011111"},
        {"reject all", FormAnswer::RejectAll, "", "", "00000000000", "00000000000"},
        {"custom", FormAnswer::Custom, "000000001", "0000000001", "000000001", "0000000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, because consent left by the case before would make the status
        // Obtained instead of Required and no form would appear.
        Engine::MemoryPreferenceStore prefs;
        ConsentSettings settings;
        settings.consentRequired = true;
        settings.form.answer = c.answer;
        settings.form.purposeConsents = c.consents;
        settings.form.purposeLegitimateInterests = c.interests;
        settings.form.delaySeconds = 1.0;
        ConsentPlatform cmp(prefs, settings);

        cmp.RequestConsentInfoUpdate({}, nullptr);
        cmp.Update(0.0);
        ASSERT_EQ(cmp.GetConsentStatus(), ConsentStatus::Required);
        EXPECT_EQ(cmp.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
        EXPECT_EQ(prefs.GetInt(ConsentPlatform::GdprAppliesKey), 1);

        Answer dismissed;
        cmp.LoadAndShowConsentFormIfRequired(Into(dismissed));
        // Two half steps add up to the scripted 1.0 second: after the first the form is still up,
        // after the second the answer is due.
        cmp.Update(0.5);
        EXPECT_TRUE(cmp.IsFormShowing());
        EXPECT_FALSE(dismissed) << "the player is still deciding";
        cmp.Update(0.5);
        ASSERT_TRUE(dismissed);
        EXPECT_FALSE(*dismissed);
        EXPECT_FALSE(cmp.IsFormShowing());
        EXPECT_EQ(cmp.GetConsentStatus(), ConsentStatus::Obtained);
        EXPECT_EQ(prefs.GetString(ConsentPlatform::PurposeConsentsKey), c.storedConsents);
        EXPECT_EQ(prefs.GetString(ConsentPlatform::PurposeLegitimateInterestsKey), c.storedInterests);
        EXPECT_GE(prefs.FlushCount(), 1) << "a consent answer is written to disk at once";
    }
}

TEST(ConsentPlatform, AnswerFromAnEarlierRunIsKept)
{
    // The store outlives both platforms and is what carries the answer from the first run to the
    // next.
    Engine::MemoryPreferenceStore prefs;
    ConsentSettings settings;
    settings.consentRequired = true;
    settings.form.answer = FormAnswer::RejectAll;
    {
        ConsentPlatform first(prefs, settings);
        first.RequestConsentInfoUpdate({}, nullptr);
        first.Update(0.0);
        // No callback is given; the answer must still be stored.
        first.LoadAndShowConsentFormIfRequired(nullptr);
        first.Update(0.0);
    }

    // Next run: obtained already, so no form; and when the update fails the
    // device still knows the earlier answer.
    for (bool updateSucceeds : {true, false}) {
        SCOPED_TRACE(updateSucceeds);
        settings.update.success = updateSucceeds;
        ConsentPlatform next(prefs, settings);
        Answer updated;
        next.RequestConsentInfoUpdate({}, Into(updated));
        next.Update(0.0);
        ASSERT_TRUE(updated);
        // An error is expected exactly when the update was scripted to fail, yet the status is
        // Obtained in both rounds.
        EXPECT_EQ(updated->has_value(), !updateSucceeds);
        EXPECT_EQ(next.GetConsentStatus(), ConsentStatus::Obtained);
        next.LoadAndShowConsentFormIfRequired(nullptr);
        // Looked at before another Update, since a form with no delay would be answered and gone
        // after one.
        EXPECT_FALSE(next.IsFormShowing());
        EXPECT_EQ(prefs.GetString(ConsentPlatform::PurposeConsentsKey), "00000000000");
    }
}

TEST(ConsentPlatform, FailuresStillAnswerWithTheirError)
{
    Engine::MemoryPreferenceStore prefs;
    ConsentSettings settings;
    settings.consentRequired = true;
    settings.update.success = false;
    settings.update.error = "offline";
    settings.update.delaySeconds = 2.0;
    ConsentPlatform cmp(prefs, settings);

    Answer updated;
    // The braces set tagForUnderAgeOfConsent, which shows up in the recorded calls as
    // underAgeOfConsent=true.
    cmp.RequestConsentInfoUpdate({true}, Into(updated));
    cmp.Update(1.0);
    EXPECT_FALSE(updated);
    cmp.Update(1.0);
    ASSERT_TRUE(updated);
    EXPECT_EQ(*updated, "offline");
    EXPECT_EQ(cmp.GetConsentStatus(), ConsentStatus::Unknown) << "a first run that fails learns nothing";
    EXPECT_FALSE(prefs.HasKey(ConsentPlatform::GdprAppliesKey));

    Answer options;
    cmp.ShowPrivacyOptionsForm(Into(options));
    cmp.Update(0.0);
    ASSERT_TRUE(options);
    // Only the presence of an error is checked, not its wording.
    EXPECT_TRUE(options->has_value()) << "no privacy options before a successful update";

    // A fresh UpdateReply restores success and also drops the 2 second delay, which is why a
    // single Update(0.0) is enough for the next request.
    cmp.Settings().update = UpdateReply{};
    cmp.Settings().form.success = false;
    cmp.Settings().form.error = "no form";
    cmp.RequestConsentInfoUpdate({}, nullptr);
    cmp.Update(0.0);
    Answer dismissed;
    cmp.LoadAndShowConsentFormIfRequired(Into(dismissed));
    cmp.Update(0.0);
    ASSERT_TRUE(dismissed);
    EXPECT_EQ(*dismissed, "no form");
    // A form that failed to load leaves the status at Required, so the game can ask for it again.
    EXPECT_EQ(cmp.GetConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(prefs.HasKey(ConsentPlatform::PurposeConsentsKey));

    EXPECT_EQ(cmp.Calls(),
        (std::vector<std::string>{"RequestConsentInfoUpdate(underAgeOfConsent=true)", "ShowPrivacyOptionsForm",
            "RequestConsentInfoUpdate(underAgeOfConsent=false)", "LoadAndShowConsentFormIfRequired"}));
}

TEST(ConsentPlatform, PrivacyOptionsReplaceTheStoredAnswer)
{
    Engine::MemoryPreferenceStore prefs;
    ConsentSettings settings;
    settings.consentRequired = true;
    // With both replies immediate the test needs no Update; each effect can be checked straight
    // after its call.
    settings.form.immediate = true;
    settings.update.immediate = true;
    ConsentPlatform cmp(prefs, settings);

    Answer updated;
    cmp.RequestConsentInfoUpdate({}, Into(updated));
    EXPECT_TRUE(updated) << "an immediate answer arrives inside the call";
    cmp.LoadAndShowConsentFormIfRequired(nullptr);
    EXPECT_EQ(prefs.GetString(ConsentPlatform::PurposeConsentsKey), "11111111111");

    cmp.Settings().form.answer = FormAnswer::RejectAll;
    Answer dismissed;
    // The status is already Obtained, which would keep the consent form from showing; the privacy
    // options form opens regardless and its answer overwrites the ones with zeros.
    cmp.ShowPrivacyOptionsForm(Into(dismissed));
    ASSERT_TRUE(dismissed);
    EXPECT_FALSE(*dismissed);
    EXPECT_EQ(prefs.GetString(ConsentPlatform::PurposeConsentsKey), "00000000000");
    EXPECT_EQ(cmp.GetConsentStatus(), ConsentStatus::Obtained);
}

TEST(ConsentPlatform, MalformedCustomAnswerIsAScriptError)
{
    Engine::MemoryPreferenceStore prefs;
    ConsentSettings settings;
    settings.consentRequired = true;
    settings.form.answer = FormAnswer::Custom;
    settings.form.purposeConsents = "1x1";
    ConsentPlatform cmp(prefs, settings);
    cmp.RequestConsentInfoUpdate({}, nullptr);
    cmp.Update(0.0);
    // A bad script is reported by an exception from the call itself, not through the callback, and
    // no form may be left counted as showing.
    EXPECT_THROW(cmp.LoadAndShowConsentFormIfRequired(nullptr), std::invalid_argument);
    EXPECT_FALSE(cmp.IsFormShowing());
}

} // namespace
} // namespace Sdk::Consent

namespace Sdk::Consent {
namespace {

TEST(ConsentPlatformPlayed, AFormForThePlayerWaitsForTheAnswerAndASecondFormIsRefused)
{
    Engine::MemoryPreferenceStore prefs;
    ConsentSettings settings;
    settings.consentRequired = true;
    settings.form.answeredByPlayer = true;
    ConsentPlatform cmp(prefs, settings);
    cmp.RequestConsentInfoUpdate({}, nullptr);
    cmp.Update(0.0);

    Answer dismissed;
    cmp.LoadAndShowConsentFormIfRequired(Into(dismissed));
    // With the default delay of 0 a scripted form would be answered in the first of these steps;
    // here a hundred seconds change nothing.
    for (int i = 0; i < 100; ++i)
        cmp.Update(1.0);
    EXPECT_FALSE(dismissed) << "nobody answered";
    EXPECT_TRUE(cmp.IsAwaitingPlayer());
    EXPECT_EQ(cmp.ShowingFormKind(), "consent form");

    Answer second;
    // The refusal takes the usual path, as an error delivered by Update, and leaves the first form
    // waiting.
    cmp.ShowPrivacyOptionsForm(Into(second));
    cmp.Update(0.0);
    ASSERT_TRUE(second);
    EXPECT_TRUE(*second) << "one form at a time";

    // Answering has two stages: the strings are in the store as soon as this returns, and the
    // callback runs at the next Update.
    cmp.AnswerShowingForm(FormAnswer::RejectAll);
    EXPECT_EQ(prefs.GetString(ConsentPlatform::PurposeConsentsKey), "00000000000");
    EXPECT_FALSE(dismissed) << "the answer arrives from Update";
    cmp.Update(0.0);
    ASSERT_TRUE(dismissed);
    EXPECT_FALSE(*dismissed);
    EXPECT_FALSE(cmp.IsFormShowing());
    cmp.AnswerShowingForm(FormAnswer::AcceptAll); // no form waits: nothing
    EXPECT_EQ(prefs.GetString(ConsentPlatform::PurposeConsentsKey), "00000000000");
}

} // namespace
} // namespace Sdk::Consent
