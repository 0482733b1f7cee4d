// Saving when the disk says no: each step of a flush failing the way real
// disks fail, injected through the store's own system-call seam, and then
// the real thing (a full and a read-only tmpfs) where this process may mount.
#include "engine/prefs/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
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

std::size_t Count(const std::string& text, const std::string& fragment)
{
    std::size_t count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

bool OnlyPrefsFile(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != FilePreferenceStore::FileName)
            return false;
    return true;
}

enum class Step { Open, Write, ShortWriteThenFail, Fsync, Close, Rename };

struct Fault {
    const char* name;
    Step step;
    int error;
    const char* logged; // what the one log line says
};

// A seam that fails `fault` while `broken` is set, and otherwise makes the real call.
PreferenceFileCalls Failing(const Fault& fault, const bool& broken)
{
    PreferenceFileCalls calls = PreferenceFileCalls::System();
    const PreferenceFileCalls real = PreferenceFileCalls::System();
    auto fails = [&broken, fault](Step step) {
        if (!broken || fault.step != step)
            return false;
        errno = fault.error;
        return true;
    };
    calls.open = [=](const char* path, int flags, mode_t mode) { return fails(Step::Open) ? -1 : real.open(path, flags, mode); };
    auto writes = std::make_shared<int>(0);
    const bool* isBroken = &broken;
    calls.write = [=](int fd, const void* data, size_t size) -> ssize_t {
        if (*isBroken && fault.step == Step::ShortWriteThenFail) {
            // A disk filling up mid-file: the first call of a flush takes a few bytes, the next fails.
            if ((*writes)++ % 2 == 0)
                return real.write(fd, data, size < 7 ? size : 7);
            errno = fault.error;
            return -1;
        }
        return fails(Step::Write) ? -1 : real.write(fd, data, size);
    };
    calls.fsync = [=](int fd) { return fails(Step::Fsync) ? -1 : real.fsync(fd); };
    // A failing close still releases the descriptor, as Linux does.
    calls.close = [=](int fd) {
        if (fails(Step::Close)) {
            real.close(fd);
            errno = fault.error;
            return -1;
        }
        return real.close(fd);
    };
    calls.rename = [=](const char* from, const char* to) { return fails(Step::Rename) ? -1 : real.rename(from, to); };
    return calls;
}

class FilePreferenceStoreFaultTest : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override
    {
        _folder = fs::path(::testing::TempDir()) / ("prefs-fault-" + std::to_string(::getpid()));
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        Log::SetStderrEnabled(false); // the failures are on purpose; LogCapture still sees them
    }
    void TearDown() override
    {
        fs::remove_all(_folder);
        Log::SetStderrEnabled(true);
    }
    fs::path _folder;
};

TEST_P(FilePreferenceStoreFaultTest, FailingStepKeepsTheOldFileLogsOnceAndSavesAgainWhenItCan)
{
    const Fault& fault = GetParam();
    FilePreferenceStore store(_folder);
    store.SetInt("coins", 10);
    store.SetString("cars", "[0,3]");
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadFile(_folder / FilePreferenceStore::FileName);

    bool broken = true;
    store.SetFileCalls(Failing(fault, broken));
    {
        LogCapture log;
        // The game saves after every race; the disk stays bad for several.
        for (int race = 1; race <= 5; ++race) {
            store.SetInt("coins", 10 + race);
            EXPECT_FALSE(store.Flush()) << fault.name << ", race " << race;
            EXPECT_EQ(ReadFile(_folder / FilePreferenceStore::FileName), before) << fault.name << ", race " << race;
            EXPECT_TRUE(OnlyPrefsFile(_folder)) << fault.name << ": a temporary file was left behind";
        }
        EXPECT_EQ(Count(log.Text(), "saving preferences failed"), 1u) << log.Text();
        EXPECT_TRUE(log.Contains(fault.logged)) << log.Text();
    }
    EXPECT_EQ(store.GetInt("coins"), 15); // the game plays on with what it has
    EXPECT_TRUE(store.HasUnflushedChanges());

    broken = false;
    LogCapture log;
    ASSERT_TRUE(store.Flush()) << fault.name;
    EXPECT_TRUE(log.Contains("saved again")) << log.Text();
    EXPECT_EQ(FilePreferenceStore(_folder).GetInt("coins"), 15);
    EXPECT_EQ(FilePreferenceStore(_folder).GetString("cars"), "[0,3]");
    EXPECT_TRUE(OnlyPrefsFile(_folder));

    // Broken again after a success: the failure is news again and is logged again.
    broken = true;
    store.SetInt("coins", 99);
    LogCapture again;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(Count(again.Text(), "saving preferences failed"), 1u) << again.Text();
}

const Fault Faults[] = {
    {"ReadOnlyFolder", Step::Open, EROFS, "cannot create"},
    {"NoPermission", Step::Open, EACCES, "Permission denied"},
    {"DiskFullAtWrite", Step::Write, ENOSPC, "No space left on device"},
    {"DiskFillsMidFile", Step::ShortWriteThenFail, ENOSPC, "cannot write"},
    {"DeviceErrorAtFsync", Step::Fsync, EIO, "cannot sync"},
    {"QuotaAtClose", Step::Close, EDQUOT, "cannot close"},
    {"RenameRefused", Step::Rename, EXDEV, "cannot rename"},
    {"RenameOnReadOnlyFolder", Step::Rename, EROFS, "Read-only file system"},
};

INSTANTIATE_TEST_SUITE_P(EveryStep, FilePreferenceStoreFaultTest, ::testing::ValuesIn(Faults),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST_F(FilePreferenceStoreFaultTest, DifferentFailuresAreEachLoggedOnce)
{
    FilePreferenceStore store(_folder);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Flush());
    bool broken = true;
    LogCapture log;
    for (const Fault& fault : {Faults[2], Faults[4], Faults[2], Faults[4]}) {
        store.SetFileCalls(Failing(fault, broken));
        store.SetInt("coins", store.GetInt("coins") + 1);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(Count(log.Text(), "saving preferences failed"), 2u) << log.Text();
    EXPECT_EQ(Count(log.Text(), "No space left on device"), 1u) << log.Text();
    EXPECT_EQ(Count(log.Text(), "Input/output error"), 1u) << log.Text();
}

// The real disks, on a small tmpfs in a mount namespace of this process's own
// (nothing outside the test sees it). Where the process may not make one, the
// injected faults above stand for it.
class SmallDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = fs::path(::testing::TempDir()) / ("prefs-tmpfs-" + std::to_string(::getpid()));
        fs::create_directories(_folder);
        if (::unshare(CLONE_NEWNS) != 0)
            GTEST_SKIP() << "cannot make a mount namespace (" << std::strerror(errno)
                         << "); the injected disk-full and read-only cases cover these steps";
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", _folder.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs (" << std::strerror(errno)
                         << "); the injected disk-full and read-only cases cover these steps";
        _mounted = true;
        Log::SetStderrEnabled(false);
    }
    void TearDown() override
    {
        if (_mounted)
            ::umount2(_folder.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
        Log::SetStderrEnabled(true);
    }
    fs::path _folder;
    bool _mounted = false;
};

TEST_F(SmallDiskTest, FullDiskKeepsTheOldFileAndSavesOnceThereIsRoom)
{
    FilePreferenceStore store(_folder);
    store.SetString("progress", std::string(2000, 'p'));
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadFile(_folder / FilePreferenceStore::FileName);

    // Something else fills the disk to the last byte.
    const fs::path filler = _folder / "filler";
    {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) { }
        const std::string byte(1, 'x');
        while (::write(fd, byte.data(), 1) > 0) { }
        ::close(fd);
    }
    store.SetString("progress", std::string(4000, 'q'));
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadFile(_folder / FilePreferenceStore::FileName), before);
    EXPECT_EQ(Count(log.Text(), "No space left on device"), 1u) << log.Text();
    EXPECT_FALSE(fs::exists(store.TempPath()));

    fs::remove(filler);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(_folder).GetString("progress"), std::string(4000, 'q'));
}

TEST_F(SmallDiskTest, ReadOnlyDiskKeepsTheOldFileAndSavesOnceWritable)
{
    FilePreferenceStore store(_folder);
    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadFile(_folder / FilePreferenceStore::FileName);

    ASSERT_EQ(::mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    store.SetInt("coins", 6);
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(Count(log.Text(), "Read-only file system"), 1u) << log.Text();
    EXPECT_EQ(ReadFile(_folder / FilePreferenceStore::FileName), before);
    // A store opened on the read-only disk reads what is there.
    EXPECT_EQ(FilePreferenceStore(_folder).GetInt("coins"), 5);

    ASSERT_EQ(::mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(_folder).GetInt("coins"), 6);
}

} // namespace
} // namespace Engine
