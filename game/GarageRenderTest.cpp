/*
 * Compares what the garage and gift screens look like with stored images. The fixture boots a
 * whole game on an OpenGL renderer from a fixed saved game, seed and frame time, so that the same
 * steps draw the same picture. A test then taps its way to a screen or enters a game state, and
 * ExpectFrame lets the picture settle before it reads the pixels. Where OpenGL cannot be opened
 * the tests are skipped, not failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ILocalizationService.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/base/Log.h"
#include "engine/device/NullDevice.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/GameComposition.h"
#include "game/GiftProgressState.h"
#include "game/Managers.h"
#include "garage/GiftScreen.h"
#include "garage/IGiftProgressService.h"
#include "core/GiftProgress.h"
#include "core/GameStateMachine.h"
#include "garage/CarShopScreen.h"
#include "garage/GarageButton.h"
#include "ui/CarShopButton.h"
#include "garage/MenuTabs.h"
#include "garage/TabButton.h"
#include "ui/HomeScreenState.h"

namespace {

// The renderer, the input's screen and the image comparison all use this size. They have to agree,
// because a tap is computed from a rectangle's corners and must land where the object is drawn.
constexpr int Width = 540;
constexpr int Height = 960;

// The images are read from the source tree, so "gift_en" becomes game/testdata/gift_en.png below
// the source folder.
std::filesystem::path Golden(const std::string& name)
{
    return std::filesystem::path(SKYPORT_SOURCE_DIR) / "game/testdata" / (name + ".png");
}

// The garage as a player sees it: the whole game rendered into a 540 x 960
// portrait frame, the showroom in 3D behind the garage screen.
class GarageOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        // Without OpenGL this is null and GTEST_SKIP leaves SetUp; the test body does not run and
        // game stays null.
        auto backend = Engine::Testing::OpenGl(Width, Height);
        if (!backend)
            GTEST_SKIP() << Engine::Testing::NoOpenGl();
        // The plain pointer has to be taken before the backend is moved into the setup below;
        // afterwards the local variable is empty.
        gl = backend.get();
        CodeBase::Infrastructure::GameSetup setup;
        setup.dataDir = SKYPORT_DATA_DIR;
        auto preferences = std::make_unique<Engine::MemoryPreferenceStore>();
        // A player some races in, with coins and a second car.
        preferences->SetString("progress",
            R"({"LevelId":12,"Money":{"Coins":14250},"CurrentModelId":14,)"
            R"("PlayerCars":[{"ModelId":14,"ColorId":7,"Scores":12500},{"ModelId":2}],)"
            R"("Location":{"Current":1,"All":[{"Type":1,"Level":12}]}})");
        setup.preferences = std::move(preferences);
        setup.renderer = std::move(backend);
        setup.device = std::make_unique<Engine::NullDevice>();
        setup.haptics = std::make_unique<Engine::RecordingHaptics>();
        setup.audio.openDevice = false;
        // A fixed seed makes random choices the same in each run, as a comparison of pictures
        // needs.
        setup.seed = 7;
        game = std::make_unique<CodeBase::Infrastructure::GameComposition>(std::move(setup));
        // Set before the boot, so the input knows the frame's size before anything is tapped.
        game->Input().SetScreen(Width, Height);
        game->Boot();
        // A failure here ends SetUp, and the test body is not run on a game that never reached its
        // home screen.
        ASSERT_TRUE(Run([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 900));
        Run([] { return false; }, 5);
    }
    // Runs after a skipped or failed SetUp too, so the quieter log level does not leak into later
    // tests.
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // Checks the condition after each frame, so at least one frame runs even if it already holds.
    // A condition that is never true makes this a wait of the given number of frames.
    bool Run(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Each frame advances by a fixed time and not by the clock, so animations reach the
            // same point on a slow machine as on a fast one.
            game->Frame(Engine::Time::HeadlessFrameSeconds);
            if (done())
                return true;
        }
        return false;
    }
    // Presses the middle of the object's rectangle. Corners at (100, 200) and (180, 240) give the
    // point (140, 220). The two frames between press and release let the game see them as separate
    // events.
    void Tap(const Engine::Object& object)
    {
        const auto corners = object.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const Engine::Vector2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        game->Input().PointerDown(at);
        Run([] { return false; }, 2);
        game->Input().PointerUp(at);
        Run([] { return false; }, 2);
    }
    CodeBase::Garage::CarShopScreen& OpenGarage()
    {
        Tap(*game->World().FindObjectOfType<CodeBase::UI::CarShopButton>()->GetObject());
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(Run([] { return Managers::UI()->IsShown<CodeBase::Garage::CarShopScreen>(); }, 30));
        return *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
    }
    void OpenTab(CodeBase::Garage::CarShopScreen& garage, CodeBase::Garage::ShopTabId tab)
    {
        Tap(*garage._menuTabs.Get()->Tab(tab)->GetObject());
    }
    void ExpectFrame(const std::string& golden)
    {
        // Gives fades, layout and other movement 40 frames to come to rest; the pixels are then
        // read from the last frame drawn.
        Run([] { return false; }, 40);
        Engine::Testing::ExpectMatchesGoldenImage(gl->ReadPixels(), Width, Height, Golden(golden), {8, 0.006});
    }

    // Not owned: the renderer belongs to the game, so this pointer is good only as long as the
    // game lives.
    Engine::GlRenderer* gl = nullptr;
    std::unique_ptr<CodeBase::Infrastructure::GameComposition> game;
};

// No tab is tapped, so this also fixes Cars as the tab on which the garage opens.
TEST_F(GarageOnScreen, TheCarsTabInEnglishMatchesItsGoldenImage)
{
    OpenGarage();
    ExpectFrame("garage_cars_en");
}

TEST_F(GarageOnScreen, TheCarsTabWithACarForSaleInJapaneseMatchesItsGoldenImage)
{
    auto& garage = OpenGarage();
    // The language changes while the garage is already shown, so the image also covers the
    // translation of labels that are on screen at that moment.
    game->Container().Single<CodeBase::Services::Localization::ILocalizationService>()->ChangeLanguage(
        CodeBase::Services::Localization::Language("Japanese", "ja", Engine::SystemLanguage::Japanese));
    Tap(*garage._carList.Get()->Block(CodeBase::Data::CarModelId::Roadster)->GetObject());
    ExpectFrame("garage_cars_ja");
}

TEST_F(GarageOnScreen, ThePaintTabInEnglishMatchesItsGoldenImage)
{
    auto& garage = OpenGarage();
    OpenTab(garage, CodeBase::Garage::ShopTabId::Paint);
    ExpectFrame("garage_paint_en");
}

// The Customization tab of a car some way to its second kit.
TEST_F(GarageOnScreen, TheCustomizationTabInEnglishMatchesItsGoldenImage)
{
    auto& garage = OpenGarage();
    OpenTab(garage, CodeBase::Garage::ShopTabId::Customization);
    ExpectFrame("garage_parts_en");
}

// The Gifts tab: the gift cars and the levels at which the meter reaches them.
TEST_F(GarageOnScreen, TheGiftsTabInEnglishMatchesItsGoldenImage)
{
    auto& garage = OpenGarage();
    OpenTab(garage, CodeBase::Garage::ShopTabId::Gifts);
    ExpectFrame("garage_gifts_en");
}

// The gift screen of a full meter: the gift car in its rays, the claim.
TEST_F(GarageOnScreen, TheGiftScreenWithAFullMeterInEnglishMatchesItsGoldenImage)
{
    auto& gifts = *game->Container().Single<CodeBase::Garage::IGiftProgressService>();
    // Set before the state is entered, because entering it adds the next step to the meter; from
    // 90 that step fills it and the claim button appears.
    gifts.Progress().Percent = 90;
    game->Machine()->Enter<CodeBase::Infrastructure::States::GiftProgressState>();
    auto& screen = *Managers::UI()->Screen<CodeBase::Garage::GiftScreen>();
    // The button shows that the meter's animation has finished, which makes it the moment to wait
    // for before the picture is taken.
    ASSERT_TRUE(Run([&] { return screen._claimGiftButton.Get()->IsShown(); }, 300));
    ExpectFrame("gift_en");
}

// The gift screen below full, in Japanese: the meter after its step and the
// way back.
TEST_F(GarageOnScreen, TheGiftScreenBelowFullInJapaneseMatchesItsGoldenImage)
{
    // Changed before the gift screen is entered, so its texts are Japanese from the moment it is
    // shown.
    game->Container().Single<CodeBase::Services::Localization::ILocalizationService>()->ChangeLanguage(
        CodeBase::Services::Localization::Language("Japanese", "ja", Engine::SystemLanguage::Japanese));
    auto& gifts = *game->Container().Single<CodeBase::Garage::IGiftProgressService>();
    // From 40 the same step leaves the meter short of full, so the screen ends with the button
    // back to the menu and not with the claim.
    gifts.Progress().Percent = 40;
    game->Machine()->Enter<CodeBase::Infrastructure::States::GiftProgressState>();
    auto& screen = *Managers::UI()->Screen<CodeBase::Garage::GiftScreen>();
    ASSERT_TRUE(Run([&] { return screen._backToMenuButton.Get()->IsShown(); }, 600));
    ExpectFrame("gift_ja");
}

} // namespace
