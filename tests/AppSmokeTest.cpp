// The executable as a player or a script meets it.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

int RunGame(const std::string& arguments)
{
    const std::string command = std::string(SKYPORT_EXECUTABLE) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path TempDir(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / ("skyport-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(AppSmokeTest, HeadlessRunExitsCleanlyAndQuickly)
{
    const auto saves = TempDir("headless");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunGame("--headless --frames 120 --save-dir " + saves.string()), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(std::filesystem::exists(saves / "skyport.log"));
}

TEST(AppSmokeTest, BadOptionExitsWithTwo)
{
    EXPECT_EQ(RunGame("--frobnicate"), 2);
    EXPECT_EQ(RunGame("--help"), 0);
}

TEST(AppSmokeTest, ScreenshotWithoutDisplayIsAPortraitPng)
{
    const auto dir = TempDir("shot");
    const auto png = dir / "out.png";
    ASSERT_EQ(RunGame("--frames 3 --screenshot " + png.string() + " --save-dir " + dir.string()), 0);

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    bool anyColour = false;
    for (int i = 0; i < width * height * 4 && !anyColour; i += 4)
        anyColour = pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0;
    stbi_image_free(pixels);
    EXPECT_TRUE(anyColour);
}
