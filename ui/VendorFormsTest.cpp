// The vendors' own forms drawn over the game: the consent platform's form,
// the store's review card and the leaderboard view wait for the player and
// close on their buttons; and as a player sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/ui/Button.h"
#include "sdk/consent/ConsentPlatform.h"
#include "sdk/gameservices/GameServicesPlatform.h"
#include "sdk/review/ReviewManager.h"
#include "ui/LeaderboardView.h"
#include "ui/ReviewCard.h"
#include "ui/VendorConsentForm.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;
using Sdk::Consent::ConsentPlatform;

// Goes through the toolkit button on the same object, so the whole path from the press to the
// form's callback is exercised. The handle must be set, as nothing here checks for null.
void Press(Engine::Handle<SimpleButton>& button)
{
    button.Get()->GetComponent<Engine::Button>()->Press();
}

// Each vendor stand-in in its played form (the player answers), with its
// screen built over a rig.
class VendorForms : public ::testing::Test {
protected:
    // Builds the vendors first and the screens over them after, since each Construct takes a
    // vendor that is already configured. With golden set it needs a real OpenGL context and skips
    // the test where there is none; otherwise the rig gets a null backend and only the state of
    // the screens can be checked.
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        auto backend = golden ? Engine::Testing::OpenGl(540, 960) : nullptr;
        if (golden && !backend)
            GTEST_SKIP() << "no OpenGL 3.3 context";
        // Taken before the move below, after which the local pointer is empty. ExpectGolden reads
        // the pixels through it.
        gl = backend.get();
        rig = std::make_unique<Testing::ScreenRig>(540, 960, std::move(backend));
        // Gives the golden images a plain, fixed background behind the forms.
        Engine::Object* sky = rig->world.CreateObject("Main Camera");
        sky->SetTag("MainCamera");
        sky->AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color{0.42f, 0.68f, 0.94f, 1.0f});

        Sdk::Consent::ConsentSettings consentSettings;
        // Without this, the call that shows a form only if required would have nothing to show.
        consentSettings.consentRequired = true;
        // Makes the platform wait for a button and not answer by itself; the review flow gets the
        // same setting below.
        consentSettings.form.answeredByPlayer = true;
        consent = std::make_unique<ConsentPlatform>(preferences, consentSettings);
        consent->RequestConsentInfoUpdate({}, [](const auto&) { });
        // Gives the platform one update after the request without moving its clock.
        consent->Update(0.0);
        review.Settings().launch.answeredByPlayer = true;
        services.Settings().automaticSignIn.immediate = true;
        services.Settings().reportsSucceed = true;
        services.Activate();
        services.Authenticate([](auto) { });

        consentForm = Make<VendorConsentForm>("UI/Vendor/VendorConsentForm");
        consentForm->Construct(*consent, rig->localization);
        reviewCard = Make<ReviewCard>("UI/Vendor/ReviewCard");
        reviewCard->Construct(review, rig->localization);
        // The list test relies on this order: it reads lb.scores from row 0, lb.wins from row 1
        // and the unreported last board from row 5.
        keys = {"lb.scores", "lb.wins", "lb.tricks", "lb.elims", "lb.falls", "lb.rich"};
        leaderboards = Make<LeaderboardView>("UI/Vendor/LeaderboardView");
        leaderboards->Construct(services, keys, rig->localization);
    }
    // The log level is static and would stay at Warning for tests that run later in the same
    // process.
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // Builds a screen from its authored template and returns the component on the template's root;
    // it is null if the root has none of that type.
    template <typename T> T* Make(const char* path)
    {
        return rig->templates.Instantiate(rig->world, path)->GetComponent<T>();
    }
    void Frames(int count)
    {
        // The screens run before the vendors, so what a vendor changes in its Update is seen by
        // its screen one frame later. That is why the tests allow two frames after a press before
        // they look at the screen.
        for (int i = 0; i < count; ++i) {
            rig->Frame();
            consent->Update(1.0 / 60.0);
            review.Update(1.0 / 60.0);
            services.Update(1.0 / 60.0);
        }
    }
    // Only for fixtures that set golden, because gl is null otherwise.
    void ExpectGolden(const char* name)
    {
        const auto path = std::filesystem::path(SKYPORT_SOURCE_DIR) / "ui/testdata" / (std::string(name) + ".png");
        Engine::Testing::ExpectMatchesGoldenImage(gl->ReadPixels(), 540, 960, path, {8, 0.004});
    }

    // Read once, in SetUp, so a fixture has to set it before that runs.
    bool golden = false;
    Engine::GlRenderer* gl = nullptr;
    std::unique_ptr<Testing::ScreenRig> rig;
    // Stands before services, whose initializer takes it; members are built in the order they are
    // declared.
    Engine::MemoryPreferenceStore preferences;
    std::unique_ptr<ConsentPlatform> consent;
    Sdk::Review::ReviewManager review;
    Sdk::GameServices::GameServicesPlatform services{preferences};
    CodeBase::StaticData::LeaderboardKeys keys;
    VendorConsentForm* consentForm = nullptr;
    ReviewCard* reviewCard = nullptr;
    LeaderboardView* leaderboards = nullptr;
};

TEST_F(VendorForms, TheConsentFormWaitsForThePlayerAndStoresARefusal)
{
    // The outer optional tells whether the callback came at all, the inner one whether it brought
    // an error. A single optional could not tell an unanswered form from one answered without an
    // error.
    std::optional<std::optional<std::string>> answered;
    consent->LoadAndShowConsentFormIfRequired([&](const auto& error) { answered = error; });
    // 120 frames of 1/60 s are two seconds, long enough for a form that answered by itself to show
    // up here.
    Frames(120);
    EXPECT_FALSE(answered.has_value()); // nobody has tapped yet
    EXPECT_TRUE(consentForm->_screen.Get()->ActiveSelf());
    EXPECT_EQ(consentForm->_titleLabel.Get()->GetText(), "WE VALUE YOUR PRIVACY");

    Press(consentForm->_rejectButton);
    Frames(2);
    ASSERT_TRUE(answered.has_value());
    EXPECT_FALSE(answered->has_value());
    // A refusal is written out as one 0 per purpose and not left empty, and it counts as an
    // answer: the status below is Obtained.
    EXPECT_EQ(preferences.GetString(ConsentPlatform::PurposeConsentsKey), "00000000000");
    EXPECT_EQ(consent->GetConsentStatus(), Sdk::Consent::ConsentStatus::Obtained);
    EXPECT_FALSE(consentForm->_screen.Get()->ActiveSelf());
}

TEST_F(VendorForms, ThePrivacyOptionsFormCanGrantEverything)
{
    bool dismissed = false;
    consent->ShowPrivacyOptionsForm([&](const auto&) { dismissed = true; });
    Frames(2);
    EXPECT_EQ(consentForm->_titleLabel.Get()->GetText(), "PRIVACY OPTIONS");
    Press(consentForm->_acceptButton);
    Frames(2);
    EXPECT_TRUE(dismissed);
    // Looks at the ninth and tenth characters, which stay 0 after a refusal.
    EXPECT_EQ(preferences.GetString(ConsentPlatform::PurposeConsentsKey).substr(8, 2), "11");
}

TEST_F(VendorForms, TheReviewCardStaysUntilThePlayerIsDone)
{
    std::optional<Sdk::Review::ReviewInfo> info;
    review.RequestReviewFlow([&](auto ticket, const auto&) { info = ticket; });
    Frames(1);
    // Stops the test here if no ticket came, since the launch below dereferences it.
    ASSERT_TRUE(info.has_value());
    bool closed = false;
    // Becomes true only if the callback comes without an error, so a failed launch cannot pass for
    // a closed card.
    review.LaunchReviewFlow(*info, [&](const auto& error) { closed = !error; });
    Frames(120);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(reviewCard->_screen.Get()->ActiveSelf());
    Press(reviewCard->_laterButton);
    Frames(2);
    EXPECT_TRUE(closed);
    EXPECT_EQ(review.CardsShown(), 1);
    EXPECT_FALSE(reviewCard->_screen.Get()->ActiveSelf());
}

TEST_F(VendorForms, TheLeaderboardViewListsTheBestScoresUntilClosed)
{
    services.ReportScore(4820, "lb.scores", {});
    services.ReportScore(12, "lb.wins", {});
    // Lets the reports be taken in before the view is opened.
    Frames(1);
    services.ShowAllLeaderboards();
    Frames(2);
    ASSERT_TRUE(leaderboards->_screen.Get()->ActiveSelf());
    EXPECT_EQ(leaderboards->_scoreLabels[0]->GetText(), "4820");
    EXPECT_EQ(leaderboards->_scoreLabels[1]->GetText(), "12");
    // No score was reported for this board; it still has a row, with a text in place of a number.
    EXPECT_EQ(leaderboards->_scoreLabels[5]->GetText(), "No score yet");
    Press(leaderboards->_closeButton);
    Frames(2);
    EXPECT_FALSE(services.IsViewShowing());
    EXPECT_FALSE(leaderboards->_screen.Get()->ActiveSelf());
}

class VendorFormsOnScreen : public VendorForms {
protected:
    void SetUp() override
    {
        golden = true;
        // Has to follow the flag, because the base chooses the renderer by it.
        VendorForms::SetUp();
    }
};

TEST_F(VendorFormsOnScreen, TheConsentPlatformsFormMatchesItsGoldenImage)
{
    consent->LoadAndShowConsentFormIfRequired({});
    Frames(3);
    ExpectGolden("vendor_consent_en");
}

TEST_F(VendorFormsOnScreen, TheReviewCardMatchesItsGoldenImage)
{
    // The launch starts from within the request's callback, so the frames below cover both steps.
    review.RequestReviewFlow([&](auto ticket, const auto&) { review.LaunchReviewFlow(*ticket, {}); });
    Frames(3);
    ExpectGolden("review_card_en");
}

TEST_F(VendorFormsOnScreen, TheLeaderboardViewMatchesItsGoldenImage)
{
    // The first pair is spelled out to give the list its element type; the other braces follow it.
    // The six scores all differ, so two swapped rows would change the image.
    for (const auto& [id, score] : {std::pair{"lb.scores", 48210}, {"lb.wins", 37}, {"lb.elims", 112},
             {"lb.tricks", 268}, {"lb.falls", 9}, {"lb.rich", 15400}})
        services.ReportScore(score, id, {});
    Frames(1);
    services.ShowAllLeaderboards();
    Frames(3);
    ExpectGolden("leaderboards_en");
}

} // namespace
