#include "trials/TrialsWindowFitter.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "trials/TrialsScreen.h"
#include "trials/testing/TrialScreensTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

struct FitCase {
    const char* name;
    int screenWidth, screenHeight; // pixels
    Engine::SafeArea safe;
    float scale; // expected
    float top; // canvas units from the screen's top to the window's
    float height; // canvas units, before the scale
};

// The trials window's own template (design height 1600 units) fitted to
// phones of several shapes.
class TrialsWindowFit : public ::testing::TestWithParam<FitCase> { };

TEST_P(TrialsWindowFit, ScalesDownToTheSafeAreaButNeverUp)
{
    const FitCase& c = GetParam();
    TrialScreenRig rig(c.screenWidth, c.screenHeight);
    auto& screen = TrialsScreen::Create(rig.assets, rig.ui.canvasObject).Construct(rig.trials, rig.ui.localization, rig.assets, {});
    screen.GetObject()->SetActive(true);
    rig.ui.Frame(1);
    TrialsWindowFitter& fitter = *screen._windowFitter.Get();
    ASSERT_FLOAT_EQ(fitter._designHeight, 1600.0f);
    fitter.Fit({static_cast<float>(c.screenHeight), c.safe});

    auto* window = fitter.GetObject()->GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(fitter.Scale(), c.scale, 1e-4f);
    EXPECT_NEAR(window->GetTransform().LocalScale().x, c.scale, 1e-4f);
    EXPECT_NEAR(window->GetTransform().LocalScale().y, c.scale, 1e-4f);
    EXPECT_NEAR(window->AnchoredPosition().y, -c.top, 0.01f);
    EXPECT_NEAR(window->Size().y, c.height, 0.5f);
    EXPECT_LE(c.top + window->Size().y * fitter.Scale(),
        window->ParentRect()->Size().y - TrialsWindowFitter::BottomReserve + 0.5f)
        << "the scaled window ends above the bottom reserve";
}

INSTANTIATE_TEST_SUITE_P(Phones, TrialsWindowFit,
    ::testing::Values(
        // 540 x 960 is a 1080 x 1920 canvas at half scale: 1600 units fit exactly.
        FitCase{"WholeScreenSafe", 540, 960, {0, 0, 540, 960}, 1.0f, 140.0f, 1600.0f},
        // A 60 px notch and a 40 px home bar are 120 and 80 units: 1400 units left.
        FitCase{"NotchAndHomeBar", 540, 960, {0, 40, 540, 860}, 0.875f, 260.0f, 1600.0f},
        // A tall phone has room to spare: the window keeps its design size.
        FitCase{"TallPhone", 1080, 2340, {0, 0, 1080, 2340}, 1.0f, 140.0f, 1600.0f},
        // A safe area reported past the screen's edge counts as no inset.
        FitCase{"SafeAreaPastTheEdge", 540, 960, {0, -20, 540, 1000}, 1.0f, 140.0f, 1600.0f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace CodeBase::Trials
