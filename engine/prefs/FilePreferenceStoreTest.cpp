#include "engine/prefs/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Names in the folder other than prefs.json itself.
std::vector<std::string> Leftovers(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != FilePreferenceStore::FileName)
            names.push_back(entry.path().filename().string());
    return names;
}

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _folder = fs::path(::testing::TempDir()) / ("prefs-" + std::to_string(::getpid())) / info->name();
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        Log::SetStderrEnabled(false); // failures here are on purpose; LogCapture still sees them
    }
    void TearDown() override
    {
        ::chmod(_folder.c_str(), 0700);
        fs::remove_all(_folder);
        std::error_code notEmpty; // the process's folder goes with its last test
        fs::remove(_folder.parent_path(), notEmpty);
        Log::SetStderrEnabled(true);
    }
    fs::path File() const { return _folder / FilePreferenceStore::FileName; }

    fs::path _folder;
};

TEST_F(FilePreferenceStoreTest, SurvivesReopen)
{
    {
        FilePreferenceStore store(_folder);
        store.SetInt("settings.sfx", 0);
        store.SetInt("negative", -2147483647 - 1);
        store.SetString("progress", R"({"Coins":120,"Name":"Ünï \"q\""})");
        store.SetString("empty", "");
        EXPECT_TRUE(store.HasUnflushedChanges());
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasUnflushedChanges());
        store.SetInt("unflushed", 1); // never flushed: must not reach the disk
        EXPECT_EQ(store.GetInt("unflushed"), 1);
    }
    FilePreferenceStore store(_folder);
    EXPECT_EQ(store.GetInt("settings.sfx", 1), 0);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store.GetString("progress"), R"({"Coins":120,"Name":"Ünï \"q\""})");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("unflushed"));
    EXPECT_TRUE(Leftovers(_folder).empty());
    // Sorted keys make the file the same for the same contents.
    EXPECT_LT(ReadFile(File()).find("\"empty\""), ReadFile(File()).find("\"settings.sfx\""));
}

TEST_F(FilePreferenceStoreTest, KindMismatchAndDeletionSurviveReopen)
{
    {
        FilePreferenceStore store(_folder);
        store.SetInt("a", 1);
        store.SetString("b", "text");
        store.SetInt("c", 3);
        store.DeleteKey("c");
        store.DeleteKey("missing"); // harmless
        ASSERT_TRUE(store.Flush());
    }
    FilePreferenceStore store(_folder);
    EXPECT_EQ(store.GetString("a", "default"), "default");
    EXPECT_EQ(store.GetInt("b", 42), 42);
    EXPECT_FALSE(store.HasKey("c"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(FilePreferenceStore(_folder).HasKey("b"));
}

TEST_F(FilePreferenceStoreTest, CorruptFileIsMovedAsideAndLogged)
{
    const std::string cases[] = {
        "{\"un\": \"Pla", // cut short
        "not json at all", //
        "[1, 2, 3]", // not an object
        "{\"a\": 1, \"b\": 2.5}", // a float
        "{\"a\": true}", // a boolean
        "{\"a\": {\"nested\": 1}}", // an object
        "{\"a\": 3000000000}", // beyond int
        "", // empty
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        for (const auto& entry : fs::directory_iterator(_folder))
            fs::remove_all(entry.path());
        WriteFile(File(), content);

        LogCapture log;
        FilePreferenceStore store(_folder);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("un"));
        EXPECT_TRUE(log.Contains("prefs.json.corrupt-")) << log.Text();

        const auto leftovers = Leftovers(_folder);
        ASSERT_EQ(leftovers.size(), 1u);
        EXPECT_EQ(leftovers[0].rfind("prefs.json.corrupt-", 0), 0u);
        EXPECT_EQ(ReadFile(_folder / leftovers[0]), content); // kept as it was
        EXPECT_FALSE(fs::exists(File()));

        // The store works normally afterwards.
        store.SetInt("a", 5);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(FilePreferenceStore(_folder).GetInt("a"), 5);
    }
}

TEST_F(FilePreferenceStoreTest, SecondCorruptFileInTheSameSecondGetsItsOwnName)
{
    WriteFile(File(), "garbage 1");
    FilePreferenceStore first(_folder);
    WriteFile(File(), "garbage 2");
    FilePreferenceStore second(_folder);
    EXPECT_EQ(Leftovers(_folder).size(), 2u);
}

TEST_F(FilePreferenceStoreTest, StrayTempFileIsRemovedAtOpen)
{
    {
        FilePreferenceStore store(_folder);
        store.SetInt("kept", 7);
        ASSERT_TRUE(store.Flush());
    }
    WriteFile(_folder / "prefs.json.tmp", "{\"kept\": 8, \"half");
    FilePreferenceStore store(_folder);
    EXPECT_EQ(store.GetInt("kept"), 7);
    EXPECT_TRUE(Leftovers(_folder).empty());
}

TEST_F(FilePreferenceStoreTest, FailedFlushKeepsOldFileAndRetries)
{
    FilePreferenceStore store(_folder);
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadFile(File());

    // A read-only folder stops writes unless we run as root; then a
    // directory squatting on the temp file's name makes the write fail.
    ::chmod(_folder.c_str(), 0500);
    const bool readOnlyWorks = ::access(_folder.c_str(), W_OK) != 0;
    if (!readOnlyWorks) {
        ::chmod(_folder.c_str(), 0700);
        fs::create_directory(store.TempPath());
    }

    store.SetInt("coins", 20);
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains("saving preferences failed")) << log.Text();
    }
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(store.GetInt("coins"), 20); // the game keeps its state
    EXPECT_TRUE(store.HasUnflushedChanges());

    if (readOnlyWorks)
        ::chmod(_folder.c_str(), 0700);
    else
        fs::remove(store.TempPath());
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(_folder).GetInt("coins"), 20);
    EXPECT_TRUE(Leftovers(_folder).empty());
}

TEST_F(FilePreferenceStoreTest, MissingFolderIsCreatedAndUnopenedStoreRefusesToFlush)
{
    FilePreferenceStore store(_folder / "deeper" / "still");
    store.SetString("k", "v");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(_folder / "deeper" / "still").GetString("k"), "v");

    FilePreferenceStore unopened;
    unopened.SetInt("k", 1);
    EXPECT_EQ(unopened.GetInt("k"), 1);
    EXPECT_FALSE(unopened.Flush());
}

TEST(FilePreferenceStoreFolder, DefaultFolderFollowsXdgDataHome)
{
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string savedData = oldData ? oldData : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(FilePreferenceStore::DefaultFolder(), fs::path("/data/home/skyport"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(FilePreferenceStore::DefaultFolder(), fs::path(std::getenv("HOME")) / ".local/share/skyport");
    if (oldData)
        ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// A writer killed at random moments must always leave a loadable store
// holding one complete save: the counter and the text written with it in
// the same flush agree, and the counter never goes back.
TEST_F(FilePreferenceStoreTest, KilledWriterLeavesOldOrNewNeverPartial)
{
    auto blobFor = [](int n) { return std::string(static_cast<std::size_t>(2000 + n % 97), char('a' + n % 26)); };

    std::mt19937 random(20240611u); // the moments vary with timing anyway; the delays do not
    std::uniform_int_distribution<int> delayMicros(200, 4000);
    int lastSeen = 0;
    int rounds = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10); // never outlive a parent that died
            FilePreferenceStore store(_folder);
            for (int n = store.GetInt("counter") + 1;; ++n) {
                store.SetInt("counter", n);
                store.SetString("blob", blobFor(n));
                store.Flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        FilePreferenceStore store(_folder);
        ASSERT_FALSE(log.Contains("corrupt")) << "round " << round << ": " << log.Text();
        const int counter = store.GetInt("counter");
        ASSERT_GE(counter, lastSeen) << "round " << round;
        if (counter > 0) {
            ASSERT_EQ(store.GetString("blob"), blobFor(counter)) << "round " << round;
        }
        ASSERT_TRUE(Leftovers(_folder).empty()) << "round " << round;
        lastSeen = counter;
        ++rounds;
    }
    EXPECT_EQ(rounds, 200);
    EXPECT_GT(lastSeen, 0) << "the writer never completed a save";
}

// Two copies of the game on one save folder (two windows racing each other)
// flush at the same moments: neither may ever publish a mix of both saves.
TEST_F(FilePreferenceStoreTest, TwoProcessesSavingAtOnceNeverLeaveAMixedFile)
{
    constexpr int Flushes = 300;
    auto writer = [this](char letter) {
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        ::alarm(20); // never outlive a parent that died
        PreferenceFileCalls calls;
        calls.fsync = [](int) { return 0; }; // a scratch folder: the time goes to the overlaps
        calls.write = [](int fd, const void* data, size_t size) {
            // A slow disk: time between creating the temp file and filling it,
            // where the other copy's flush can come in.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            return ::write(fd, data, size);
        };
        FilePreferenceStore store;
        store.SetFileCalls(calls);
        store.Open(_folder);
        for (int n = 1; n <= Flushes; ++n) {
            // Lengths differ, so bytes of one landing in the other's file show.
            store.SetString("blob", std::string(static_cast<std::size_t>(100 + (n * 37 + letter) % 3000), letter));
            store.Flush();
        }
        ::_exit(0);
    };
    // What a game starting now would read: one save whole, of either copy.
    auto whole = [](const std::string& text) {
        const std::size_t open = text.find(": \"");
        const std::size_t close = text.rfind('"');
        if (text.empty() || text.front() != '{' || open == std::string::npos || close <= open + 3)
            return false;
        const std::string blob = text.substr(open + 3, close - open - 3);
        return blob.find_first_not_of(blob[0]) == std::string::npos && text.find('}', close) != std::string::npos;
    };
    const pid_t first = writer('a');
    const pid_t second = writer('b');
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    int running = 2;
    int mixed = 0;
    while (running > 0) {
        const std::string text = ReadFile(File());
        mixed += !text.empty() && !whole(text) ? 1 : 0;
        int status = 0;
        for (const pid_t child : {first, second}) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                --running;
            }
        }
    }
    EXPECT_EQ(mixed, 0) << "prefs.json held a mix of both copies' saves";
    LogCapture log;
    FilePreferenceStore store(_folder);
    EXPECT_FALSE(log.Contains("corrupt")) << log.Text();
    const std::string blob = store.GetString("blob");
    ASSERT_FALSE(blob.empty());
    EXPECT_EQ(blob.find_first_not_of(blob[0]), std::string::npos);
    EXPECT_TRUE(Leftovers(_folder).empty());
}

// The temp file of another copy's flush in progress is not a leftover.
TEST_F(FilePreferenceStoreTest, ATempFileOfAnotherRunningCopyIsLeftAlone)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::alarm(20);
        char go = 0;
        (void)::read(ready[0], &go, 1); // until the parent has looked
        ::_exit(0);
    }
    const fs::path inFlight = _folder / ("prefs.json.tmp-" + std::to_string(other));
    WriteFile(inFlight, "{\"half");
    {
        FilePreferenceStore store(_folder);
        EXPECT_TRUE(fs::exists(inFlight));
    }
    ASSERT_EQ(::write(ready[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ::close(ready[0]);
    ::close(ready[1]);
    FilePreferenceStore store(_folder); // its writer is gone now
    EXPECT_FALSE(fs::exists(inFlight));
}

} // namespace
} // namespace Engine
