#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TEST(LogTest, LinesCarryTheirTagAndReachTheFile)
{
    const auto path = std::filesystem::temp_directory_path() / "skyport-log-test" / "game.log";
    std::filesystem::remove(path);
    ASSERT_TRUE(Engine::Log::SetFile(path));
    Engine::LogCapture capture;
    Engine::Log::Warning("Online", "room closed");
    Engine::Log::SetFile({});

    EXPECT_TRUE(capture.Contains("[Online] warning: room closed"));
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("[Online] warning: room closed"), std::string::npos);
    file.close();
    std::filesystem::remove_all(path.parent_path());
}

TEST(LogTest, CapturesNest)
{
    Engine::LogCapture outer;
    {
        Engine::LogCapture inner;
        Engine::Log::Info("Test", "inner line");
        EXPECT_TRUE(inner.Contains("inner line"));
    }
    Engine::Log::Info("Test", "outer line");
    EXPECT_TRUE(outer.Contains("outer line"));
    EXPECT_FALSE(outer.Contains("inner line"));
}
