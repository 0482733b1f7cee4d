/*
 * Checks the log through both of its outputs: the text a LogCapture collects and the file on disk.
 * The file tests work in folders under the system's temporary directory, clear what an earlier run
 * left and delete the folder at the end. The log's state is shared by the whole process, so they
 * also close the log file with an empty path before reading it.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

TEST(LogTest, LinesCarryTheirTagAndReachTheFile)
{
    const auto path = std::filesystem::temp_directory_path() / "skyport-log-test" / "game.log";
    // Lines are appended, so one left by an earlier run could make the check below pass.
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
    // Windows will not delete a file that is still open.
    file.close();
    std::filesystem::remove_all(path.parent_path());
}

TEST(LogTest, AFileGrownPastItsLimitIsMovedAsideBeforeTheNextRunAppends)
{
    const auto folder = std::filesystem::temp_directory_path() / "skyport-log-rotate-test";
    const auto path = folder / "game.log";
    const auto aside = folder / "game.log.1";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Binary mode keeps the byte count exact.
    auto write = [](const std::filesystem::path& file, std::size_t bytes) {
        std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
    };
    auto read = [](const std::filesystem::path& file) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    };

    write(path, 1000); // a small log is appended to
    ASSERT_TRUE(Engine::Log::SetFile(path));
    Engine::Log::Info("Test", "second run");
    Engine::Log::SetFile({});
    EXPECT_EQ(read(path).substr(0, 1000), std::string(1000, 'x'));
    EXPECT_NE(read(path).find("second run"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(aside));

    write(aside, 10); // the one before the big one goes
    // One byte over is the smallest size that is moved aside, as the limit itself still passes.
    write(path, Engine::Log::MaxFileBytes + 1);
    ASSERT_TRUE(Engine::Log::SetFile(path));
    Engine::Log::Info("Test", "fresh run");
    Engine::Log::SetFile({});
    // The size shows that the old 10-byte file was replaced.
    EXPECT_EQ(std::filesystem::file_size(aside), Engine::Log::MaxFileBytes + 1);
    // Neither the timestamp nor the logged line contains an x, so finding one would mean old
    // content was kept.
    EXPECT_EQ(read(path).find('x'), std::string::npos);
    EXPECT_NE(read(path).find("fresh run"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(LogTest, CapturesNest)
{
    Engine::LogCapture outer;
    {
        Engine::LogCapture inner;
        Engine::Log::Info("Test", "inner line");
        EXPECT_TRUE(inner.Contains("inner line"));
    }
    // The inner capture's destructor has put the outer sink back by now.
    Engine::Log::Info("Test", "outer line");
    EXPECT_TRUE(outer.Contains("outer line"));
    EXPECT_FALSE(outer.Contains("inner line"));
}
