#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/PlayerProgress.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/Object.h"
#include "ui/EndGameUI.h"
#include "ui/FailScreen.h"
#include "ui/HomeScreenState.h"
#include "ui/InGameUI.h"
#include "ui/LocalizedLabels.h"
#include "ui/testing/FakeRewardServices.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;

constexpr int Width = 540;
constexpr int Height = 960;

std::filesystem::path Golden(const std::string& name)
{
    return std::filesystem::path(SKYPORT_SOURCE_DIR) / "ui/testdata" / (name + ".png");
}

// The home screen and the race HUD as a player sees them, over a plain sky,
// in English and in Japanese.
class ScreensOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        auto backend = Engine::Testing::OpenGl(Width, Height);
        if (!backend)
            GTEST_SKIP() << "no OpenGL 3.3 context under SDL_VIDEODRIVER="
                         << (std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "(unset)");
        gl = backend.get();
        rig = std::make_unique<Testing::ScreenRig>(Width, Height, std::move(backend));
        Engine::Object* sky = rig->world.CreateObject("Main Camera");
        sky->SetTag("MainCamera");
        sky->AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color{0.42f, 0.68f, 0.94f, 1.0f});

        progress.LevelId = 7;
        progress.BestScores = 4820;
        progress.Location = CodeBase::Data::LocationProgress::Create(7);
        hud = rig->Build("UI/Screen/InGameUI")->GetComponent<InGameUI>();
        home = rig->Build("UI/Screen/HomeScreen")->GetComponent<HomeScreenState>();
        fail = &rig->Build("UI/Screen/FailScreen")
                    ->GetComponent<FailScreen>()
                    ->Construct(rig->localization, winProgress, ads, {});
        win = &rig->Build("UI/Screen/WinScreen")->GetComponent<EndGameUI>()->Construct(
            rig->localization, winProgress, ads, {});
        hud->Construct(progress, rig->localization, nullptr);
        home->Construct(progress, rig->localization, {});
        LocalizedLabels::Bind(*rig->canvasObject, rig->localization);
    }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    void ExpectFrame(const std::string& golden)
    {
        rig->Frame(2);
        Engine::Testing::ExpectMatchesGoldenImage(gl->ReadPixels(), Width, Height, Golden(golden), {8, 0.004});
    }
    // The HUD a second and a half into a race: GO on screen, a fever of
    // three running, a third of the track behind.
    void RaceUnderWay()
    {
        hud->Enter();
        for (int count = 3; count >= 1; --count) {
            hud->UpdateRaceTimer(count);
            rig->Frame(20);
        }
        hud->UpdateRaceTimer(0);
        hud->UpdateScores(1250, false);
        hud->StartFever(3);
        for (int i = 0; i < 30; ++i) {
            hud->ShowFeverProgress(0.65f);
            hud->SetRaceProgress(0.4f);
        }
        rig->Frame(60);
    }

    Engine::GlRenderer* gl = nullptr;
    std::unique_ptr<Testing::ScreenRig> rig;
    CodeBase::Data::PlayerProgress progress;
    Testing::FakeGameProgress winProgress;
    Testing::FakeAdService ads;
    InGameUI* hud = nullptr;
    HomeScreenState* home = nullptr;
    FailScreen* fail = nullptr;
    EndGameUI* win = nullptr;
};

TEST_F(ScreensOnScreen, TheHomeScreenInEnglishMatchesItsGoldenImage)
{
    home->Enter();
    ExpectFrame("home_en");
}

TEST_F(ScreensOnScreen, TheHomeScreenInJapaneseMatchesItsGoldenImage)
{
    home->Enter();
    rig->Frame();
    rig->localization.Use("ja");
    ExpectFrame("home_ja");
}

TEST_F(ScreensOnScreen, TheRaceHudInEnglishMatchesItsGoldenImage)
{
    RaceUnderWay();
    ExpectFrame("hud_en");
}

TEST_F(ScreensOnScreen, TheRaceHudInJapaneseMatchesItsGoldenImage)
{
    rig->localization.Use("ja");
    RaceUnderWay();
    ExpectFrame("hud_ja");
}

// The fail screen with a video ready: restart and the skip offer.
TEST_F(ScreensOnScreen, TheFailScreenInEnglishMatchesItsGoldenImage)
{
    fail->Enter();
    rig->Frame(30);
    ExpectFrame("fail_en");
}

TEST_F(ScreensOnScreen, TheFailScreenInJapaneseMatchesItsGoldenImage)
{
    rig->localization.Use("ja");
    fail->Enter();
    rig->Frame(30);
    ExpectFrame("fail_ja");
}

// The win screen once its plain claim has come in under the doubling button.
TEST_F(ScreensOnScreen, TheWinScreenInEnglishMatchesItsGoldenImage)
{
    win->Enter();
    rig->Frame(150);
    ExpectFrame("win_en");
}

TEST_F(ScreensOnScreen, TheWinScreenInJapaneseMatchesItsGoldenImage)
{
    rig->localization.Use("ja");
    win->Enter();
    rig->Frame(150);
    ExpectFrame("win_ja");
}

} // namespace
