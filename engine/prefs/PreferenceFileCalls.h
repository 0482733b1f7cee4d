#pragma once

#include <functional>

#include <sys/types.h>

namespace Engine {

// The system calls a flush of the preference store makes, in the order it
// makes them: open the temporary file, write it (possibly in several calls),
// fsync, close, rename it over prefs.json, then open, fsync and close the
// folder. Each behaves as its POSIX namesake: -1 and errno on failure.
//
// The default is the real calls. Tests replace one of them to fail the way a
// full disk (ENOSPC), a read-only folder (EROFS), a failing device (EIO) or
// an interrupted rename would, without needing such a disk; see
// FilePreferenceStore::SetFileCalls.
struct PreferenceFileCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;

    // The real system calls.
    static PreferenceFileCalls System();
};

} // namespace Engine
