// The privacy dialogs as a player sees them at the first start (over the
// start-up's plain sky) once they have slid in, compared with golden images.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/Object.h"
#include "platform/IGdprService.h"
#include "ui/ConsentItem.h"
#include "ui/GdprConsentDialog.h"
#include "ui/GeneralConsentDialog.h"
#include "ui/PrivacySettingsDialog.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;
using CodeBase::Platform::ConsentState;

constexpr int Width = 540;
constexpr int Height = 960;

// Answers from one field that starts at Yes, so PrivacySettingsDialog opens here with its ads
// switch on. The setter stores the value and raises no change events.
class StoredGdpr final : public CodeBase::Platform::IGdprService {
public:
    bool IsApplicable() const override { return true; }
    bool ShouldShowConsentDialog() const override { return false; }
    bool PersonalizedAdsAllowed() const override { return state == ConsentState::Yes; }
    bool AdTrackingEnabled() const override { return true; }
    bool AnalyticsDataCollectionLimited() const override { return state != ConsentState::Yes; }
    ConsentState AdsConsentState() const override { return state; }
    bool IsSettingsRequired() const override { return true; }
    void SetAdsConsentState(ConsentState value) override { state = value; }
    ConsentState state = ConsentState::Yes;
};

class ConsentDialogsOnScreen : public ::testing::Test {
protected:
    // The log level is raised before the renderer is made, and TearDown puts it back to Info.
    // gtest runs TearDown after a skipped SetUp too, so a machine without OpenGL does not leave
    // the level changed.
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        auto backend = Engine::Testing::OpenGl(Width, Height);
        if (!backend)
            GTEST_SKIP() << Engine::Testing::NoOpenGl();
        // Taken before the move: from the next line on the rig owns the renderer, and this raw
        // pointer is good only while the rig lives.
        gl = backend.get();
        rig = std::make_unique<Testing::ScreenRig>(Width, Height, std::move(backend));
        // The dialogs are pictured over this camera's background colour, so changing it changes
        // the pictures compared here.
        Engine::Object* sky = rig->world.CreateObject("Main Camera");
        sky->SetTag("MainCamera");
        sky->AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color{0.42f, 0.68f, 0.94f, 1.0f});
    }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // The language is chosen before the template is built. The returned pointer is borrowed from
    // the built object and is null if that object has no T.
    template <typename T> T* Build(const char* path, const char* language)
    {
        rig->localization.Use(language);
        return rig->templates.Instantiate(rig->world, path)->GetComponent<T>();
    }
    void ExpectShown(ConsentDialog& dialog, const std::string& golden)
    {
        dialog.InitializeLocalization(rig->localization).Display();
        // Sixteen frames let the slide-in finish; reading the pixels sooner would catch the dialog
        // on its way in.
        for (int step = 0; step < 16; ++step)
            rig->Frame();
        // The name consent_gdpr_en becomes ui/testdata/consent_gdpr_en.png under the source
        // directory.
        const auto path = std::filesystem::path(SKYPORT_SOURCE_DIR) / "ui/testdata" / (golden + ".png");
        Engine::Testing::ExpectMatchesGoldenImage(gl->ReadPixels(), Width, Height, path, {8, 0.004});
    }

    Engine::GlRenderer* gl = nullptr;
    std::unique_ptr<Testing::ScreenRig> rig;
    StoredGdpr gdpr;
};

// At the first start, with the general consent switched on so confirm lights up.
TEST_F(ConsentDialogsOnScreen, TheGdprConsentDialogInEnglishMatchesItsGoldenImage)
{
    auto* dialog = Build<GdprConsentDialog>("UI/Privacy/GdprConsentDialog", "en");
    dialog->Initialize(gdpr, {});
    Engine::PointerEventData tap;
    // Calls the switch's click handler directly, so no layout or hit test is needed. It comes
    // after Initialize, which sets up the switches, and before the dialog is displayed.
    dialog->_generalConsent.Get()->_toggle.Get()->OnPointerClick(tap);
    ExpectShown(*dialog, "consent_gdpr_en");
}

// The general consent stays off here, so this picture holds the look of a confirm button that
// cannot be pressed yet.
TEST_F(ConsentDialogsOnScreen, TheGdprConsentDialogInJapaneseMatchesItsGoldenImage)
{
    auto* dialog = Build<GdprConsentDialog>("UI/Privacy/GdprConsentDialog", "ja");
    dialog->Initialize(gdpr, {});
    ExpectShown(*dialog, "consent_gdpr_ja");
}

TEST_F(ConsentDialogsOnScreen, TheGeneralConsentDialogInEnglishMatchesItsGoldenImage)
{
    auto* dialog = Build<GeneralConsentDialog>("UI/Privacy/GeneralConsentDialog", "en");
    dialog->Initialize({});
    ExpectShown(*dialog, "consent_general_en");
}

TEST_F(ConsentDialogsOnScreen, ThePrivacySettingsDialogInGermanMatchesItsGoldenImage)
{
    auto* dialog = Build<PrivacySettingsDialog>("UI/Privacy/PrivacySettingsDialog", "de");
    dialog->Initialize(gdpr, {});
    ExpectShown(*dialog, "privacy_settings_de");
}

} // namespace
