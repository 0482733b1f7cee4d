// The game's own privacy dialogs built from their shipped templates: the
// switches, the confirm rules, what they store, and the slide-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "platform/IGdprService.h"
#include "ui/ConsentItem.h"
#include "ui/GdprConsentDialog.h"
#include "ui/GeneralConsentDialog.h"
#include "ui/PrivacySettingsDialog.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;
using CodeBase::Platform::ConsentState;

// The answers kept in memory; every change is heard in order.
class MemoryGdpr final : public CodeBase::Platform::IGdprService {
public:
    bool IsApplicable() const override { return true; }
    bool ShouldShowConsentDialog() const override { return state == ConsentState::Unknown; }
    bool PersonalizedAdsAllowed() const override { return state == ConsentState::Yes; }
    bool AdTrackingEnabled() const override { return true; }
    bool AnalyticsDataCollectionLimited() const override { return state != ConsentState::Yes; }
    ConsentState AdsConsentState() const override { return state; }
    bool IsSettingsRequired() const override { return true; }
    // The new state is in place before anyone is told, so a listener that reads it back sees the
    // new answer. The log takes the number of the enum value: Yes is logged as "stored 1" and No
    // as "stored 2".
    void SetAdsConsentState(ConsentState value) override
    {
        state = value;
        heard.push_back("stored " + std::to_string(static_cast<int>(value)));
        AdsConsentStateChanged.Invoke();
        AnalyticsConsentStateChanged.Invoke();
    }

    // Unknown stands for a player who has not answered yet; a test that needs an earlier answer
    // sets this before it initializes the dialog.
    ConsentState state = ConsentState::Unknown;
    std::vector<std::string> heard;
};

class ConsentDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        // Both listeners write into the same list as the setter, so a single comparison checks the
        // store and the order of the two events together.
        ads = gdpr.AdsConsentStateChanged.Subscribe([this] { gdpr.heard.push_back("ads"); });
        analytics = gdpr.AnalyticsConsentStateChanged.Subscribe([this] { gdpr.heard.push_back("analytics"); });
    }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // Also keeps the built object in the fixture, so a test can later check whether the dialog has
    // destroyed it.
    template <typename T> T* Build(const char* path)
    {
        object = rig.templates.Instantiate(rig.world, path);
        return object->GetComponent<T>();
    }
    // Goes straight to the click handler, past any hit test. A switch that is disabled therefore
    // has to refuse the click itself.
    static void Click(Toggle* toggle)
    {
        Engine::PointerEventData data;
        toggle->OnPointerClick(data);
    }
    // The dialogs hold a SimpleButton, but Press and IsInteractable are called on the
    // Engine::Button that sits on the same object.
    static Engine::Button* ButtonOf(Engine::Handle<SimpleButton>& button)
    {
        return button.Get()->GetComponent<Engine::Button>();
    }

    Testing::ScreenRig rig;
    MemoryGdpr gdpr;
    Engine::Subscription ads;
    Engine::Subscription analytics;
    Engine::Object* object = nullptr;
    int closed = 0;
};

TEST_F(ConsentDialogs, TheGdprDialogConfirmsOnlyWithTheGeneralConsentOn)
{
    auto* dialog = Build<GdprConsentDialog>("UI/Privacy/GdprConsentDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->Initialize(gdpr, [this] { ++closed; });
    Toggle* general = dialog->_generalConsent.Get()->_toggle.Get();
    Engine::Button* confirm = ButtonOf(dialog->_confirmButton);
    EXPECT_FALSE(dialog->_gdprAdsConsent.Get()->IsGiven());
    EXPECT_FALSE(general->IsOn());
    EXPECT_FALSE(confirm->IsInteractable());
    // A press on a button that is not interactable must not reach the dialog: nothing closes.
    confirm->Press();
    EXPECT_EQ(closed, 0);

    Click(general);
    EXPECT_TRUE(confirm->IsInteractable());
    // Switching the consent off again must take confirm away, which shows that the button follows
    // the switch both ways and is not just unlocked once.
    Click(general);
    EXPECT_FALSE(confirm->IsInteractable());
    Click(general);
    confirm->Press();
    EXPECT_EQ(closed, 1);
    // Personalised ads left off: stored No, told to ads before analytics.
    EXPECT_EQ(gdpr.heard, (std::vector<std::string>{"stored 2", "ads", "analytics"}));
    confirm->Press(); // a second tap on the closing dialog does nothing
    EXPECT_EQ(closed, 1);
    // A handle, because the object itself is freed once the frame destroys it.
    Engine::Handle<Engine::Object> built = Engine::MakeHandle(object);
    // Confirming only marks the dialog for destruction; the object goes away during this frame,
    // which is why the second press above could still reach the button.
    rig.Frame();
    EXPECT_FALSE(built.Alive());
}

TEST_F(ConsentDialogs, TheGdprDialogStoresYesWhenPersonalisedAdsAreSwitchedOn)
{
    auto* dialog = Build<GdprConsentDialog>("UI/Privacy/GdprConsentDialog");
    dialog->Initialize(gdpr, [this] { ++closed; });
    // The ads switch is set first and the general consent second, because confirm needs the latter
    // before it can be pressed. The ads answer is read from the switch as it stands at confirm.
    Click(dialog->_gdprAdsConsent.Get()->_toggle.Get());
    Click(dialog->_generalConsent.Get()->_toggle.Get());
    ButtonOf(dialog->_confirmButton)->Press();
    EXPECT_EQ(gdpr.state, ConsentState::Yes);
    EXPECT_EQ(closed, 1);
}

TEST_F(ConsentDialogs, TheSettingsDialogStartsFromTheStoredAnswerAndStoresItAgain)
{
    // Set before Initialize, which takes the switch's starting position from the stored answer.
    gdpr.state = ConsentState::Yes;
    auto* dialog = Build<PrivacySettingsDialog>("UI/Privacy/PrivacySettingsDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->Initialize(gdpr, [this] { ++closed; });
    EXPECT_TRUE(dialog->_gdprAdsConsent.Get()->IsGiven());
    EXPECT_TRUE(gdpr.heard.empty()); // the initial switch raises nothing
    // Confirming without touching the switch still stores the answer and raises both events; the
    // dialog does not skip an unchanged value.
    ButtonOf(dialog->_confirmButton)->Press();
    EXPECT_EQ(gdpr.heard, (std::vector<std::string>{"stored 1", "ads", "analytics"}));
    EXPECT_EQ(closed, 1);
}

TEST_F(ConsentDialogs, TheGeneralDialogHasOnlyItsAcceptButton)
{
    auto* dialog = Build<GeneralConsentDialog>("UI/Privacy/GeneralConsentDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->Initialize([this] { ++closed; });
    // With no consent to switch on, confirm is ready at once. The dialog is given no GDPR service,
    // so the list of stored answers must stay empty.
    EXPECT_TRUE(ButtonOf(dialog->_confirmButton)->IsInteractable());
    ButtonOf(dialog->_confirmButton)->Press();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(gdpr.heard.empty());
}

TEST_F(ConsentDialogs, TheSwitchShowsItsStateInColourAndKnob)
{
    auto* dialog = Build<PrivacySettingsDialog>("UI/Privacy/PrivacySettingsDialog");
    dialog->Initialize(gdpr, {});
    Toggle* toggle = dialog->_gdprAdsConsent.Get()->_toggle.Get();
    // The stored state is Unknown, which shows as off: the knob stands at minus the offset, and
    // switching on mirrors it to plus the offset.
    EXPECT_EQ(toggle->_background.Get()->GetColor(), toggle->_offColor);
    EXPECT_FLOAT_EQ(toggle->_handle.Get()->AnchoredPosition().x, -toggle->_handleOffset);
    Click(toggle);
    EXPECT_EQ(toggle->_background.Get()->GetColor(), toggle->_onColor);
    EXPECT_FLOAT_EQ(toggle->_handle.Get()->AnchoredPosition().x, toggle->_handleOffset);
    // A disabled switch keeps its position: it was on before this click and stays on.
    toggle->Disable();
    Click(toggle);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ConsentDialogs, TheSlideInTakesTwelvePhysicsStepsAndStopsJustShortOfRest)
{
    auto* dialog = Build<GeneralConsentDialog>("UI/Privacy/GeneralConsentDialog");
    dialog->Initialize({});
    Engine::RectTransform* content = dialog->_content.Get();
    Engine::Image* background = dialog->_background.Get();
    dialog->Display(); // the first step runs at once
    // Sampled before any frame has run, so index 0 holds the step made by Display itself and index
    // p holds step p.
    std::vector<float> positions{content->AnchoredPosition().y};
    for (int step = 0; step < 14; ++step) {
        // A frame exactly as long as the fixed step gives one physics step, so frames and slide
        // steps can be counted one to one.
        rig.world.RunFrames(1, rig.world.GetTime().fixedDeltaTime); // one physics step a frame
        positions.push_back(content->AnchoredPosition().y);
    }
    // Each step adds 9 percent of a 1730 unit path that starts at -1700. Step 0 gives -1700, step
    // 1 gives 155.7 - 1700 = -1544.3, and step 11 gives 0.99 x 1730 - 1700 = 12.7, short of the 30
    // a full 100 percent would reach.
    for (int p = 0; p < 12; ++p)
        EXPECT_NEAR(positions[p], p * 9 / 100.0f * 1730.0f - 1700.0f, 1e-3f) << "step " << p;
    EXPECT_NEAR(positions[11], 12.7f, 1e-3f);
    // Two frames after the last step the content has not moved.
    EXPECT_FLOAT_EQ(positions[13], positions[11]); // no thirteenth step
    // The background stops at the same fraction as the content: 0.99 x 0.75 = 0.7425.
    EXPECT_NEAR(background->GetColor().a, 0.7425f, 1e-5f);
}

} // namespace
