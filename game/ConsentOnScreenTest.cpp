// The first start of a played game: start-up waits on the game's own consent
// dialog until the player answers it with taps, then goes on with the answer
// stored and forwarded.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/Object.h"
#include "game/testing/GameRig.h"
#include "platform/GdprService.h"
#include "platform/GeneralConsent.h"
#include "ui/ConsentItem.h"
#include "ui/GdprConsentDialog.h"
#include "ui/GeneralConsentDialog.h"
#include "ui/VendorConsentForm.h"
#include "sdk/consent/ConsentPlatform.h"

namespace {

using CodeBase::Testing::GameRig;

CodeBase::Infrastructure::PlatformSdkSettings OnScreenConsent()
{
    CodeBase::Infrastructure::PlatformSdkSettings sdk;
    sdk.consentDialogAnswer.reset();
    return sdk;
}

TEST(ConsentOnScreen, StartUpWaitsForThePlayersTapsAndStoresWhatTheyChose)
{
    GameRig rig(OnScreenConsent());
    rig.Boot();
    CodeBase::UI::GdprConsentDialog* dialog = nullptr;
    ASSERT_TRUE(rig.RunUntil(
        [&] { return (dialog = rig.world.FindObjectOfType<CodeBase::UI::GdprConsentDialog>()) != nullptr; }, 600));
    rig.RunUntil([] { return false; }, 30); // slid in
    EXPECT_EQ(rig.States().back(), "PrivacyConsentState");
    EXPECT_EQ(rig.platform->ConsentDialogs().Shown().size(), 0u); // nothing answered by script

    // Confirm does nothing before the general consent is switched on.
    rig.Tap(*dialog->_confirmButton.Get()->GetObject(), 2);
    rig.RunUntil([] { return false; }, 60);
    EXPECT_EQ(rig.States().back(), "PrivacyConsentState");

    rig.Tap(*dialog->_gdprAdsConsent.Get()->_toggle.Get()->GetObject(), 2);
    rig.Tap(*dialog->_generalConsent.Get()->_toggle.Get()->GetObject(), 2);
    rig.Tap(*dialog->_confirmButton.Get()->GetObject(), 2);
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    EXPECT_EQ(rig.preferences.GetInt(CodeBase::Platform::GeneralConsent::Key), 1);
    EXPECT_EQ(rig.preferences.GetInt(CodeBase::Platform::GdprService::AdsConsentKey), 1);
    EXPECT_TRUE(rig.platform->Ads().HasUserConsent());
    EXPECT_TRUE(rig.platform->Analytics().IsEventSubmissionEnabled());
    EXPECT_EQ(rig.world.FindObjectOfType<CodeBase::UI::GdprConsentDialog>(true), nullptr);
}

// Where the consent platform applies: the general consent dialog first, then
// the platform's own form, each waiting for the player's tap.
TEST(ConsentOnScreen, ThePlatformRegimeAsksTheGeneralConsentThenShowsTheVendorsForm)
{
    auto sdk = OnScreenConsent();
    sdk.consent.consentRequired = true;
    sdk.consent.form.answeredByPlayer = true;
    GameRig rig(std::move(sdk));
    rig.Boot();
    CodeBase::UI::GeneralConsentDialog* general = nullptr;
    ASSERT_TRUE(rig.RunUntil(
        [&] { return (general = rig.world.FindObjectOfType<CodeBase::UI::GeneralConsentDialog>()) != nullptr; }, 600));
    rig.RunUntil([] { return false; }, 30);
    rig.Tap(*general->_confirmButton.Get()->GetObject(), 2);

    auto* form = rig.world.FindObjectOfType<CodeBase::UI::VendorConsentForm>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(rig.RunUntil([&] { return form->_screen.Get()->ActiveSelf(); }, 60));
    rig.RunUntil([] { return false; }, 60);
    EXPECT_EQ(rig.States().back(), "PrivacyConsentState");
    rig.Tap(*form->_rejectButton.Get()->GetObject(), 2);
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    EXPECT_EQ(rig.preferences.GetInt(CodeBase::Platform::GeneralConsent::Key), 1);
    EXPECT_EQ(rig.preferences.GetString(Sdk::Consent::ConsentPlatform::PurposeConsentsKey), "00000000000");
    EXPECT_FALSE(rig.platform->Ads().HasUserConsent());
    EXPECT_FALSE(rig.platform->Analytics().IsEventSubmissionEnabled());
    EXPECT_FALSE(form->_screen.Get()->ActiveSelf());
}

} // namespace
