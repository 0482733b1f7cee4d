// The executable as a player or a script meets it.
#include "tests/GameProcess.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <string>

namespace {

int RunGame(const std::string& arguments)
{
    // Initialised on the first call only, so all runs started through this helper share one log
    // folder.
    static const auto logs = GameProcess::TempDir("smoke-logs");
    return GameProcess::RunGame(logs, arguments, "run").exitCode;
}

using GameProcess::TempDir;

} // namespace

TEST(AppSmokeTest, HeadlessRunExitsCleanly)
{
    const auto saves = TempDir("headless");
    EXPECT_EQ(RunGame("--headless --frames 120 --save-dir " + saves.string()), 0);
    // Must hold before the search below, so that an absent log fails here instead of passing as
    // one without the audio line.
    ASSERT_TRUE(std::filesystem::exists(saves / "skyport.log"));
    // No sound card, not even the dummy one, whose closing waits on its clock.
    EXPECT_EQ(GameProcess::ReadFile(saves / "skyport.log").find("audio device open"), std::string::npos);
}

TEST(AppSmokeTest, BadOptionExitsWithTwo)
{
    // An unknown option has its own exit code, while asking for help counts as success.
    EXPECT_EQ(RunGame("--frobnicate"), 2);
    EXPECT_EQ(RunGame("--help"), 0);
}

TEST(AppSmokeTest, ScreenshotWithoutDisplayIsAPortraitPng)
{
    const auto dir = TempDir("shot");
    const auto png = dir / "out.png";
    ASSERT_EQ(RunGame("--frames 3 --screenshot " + png.string() + " --save-dir " + dir.string()), 0);

    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels fixes the layout at four bytes per pixel, whatever the file itself
    // stores.
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    // Alpha is left out of the test, since an opaque but entirely black picture must still fail.
    bool anyColour = false;
    for (int i = 0; i < width * height * 4 && !anyColour; i += 4)
        anyColour = pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0;
    stbi_image_free(pixels);
    EXPECT_TRUE(anyColour);
}
