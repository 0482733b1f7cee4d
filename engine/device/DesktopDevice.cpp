/*
 * Answers questions about the machine through system calls and SDL, with fixed fallbacks when a
 * query fails, and opens web pages by starting a configured program. The screen size is plain
 * stored state that changes only through SetScreenSize. OpenUrl checks the address first, then
 * builds the argument list, starts the process and leaves the waiting to a detached thread.
 */
#include "engine/device/DesktopDevice.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include "engine/base/Log.h"

extern char** environ;

namespace Engine {
namespace {

constexpr const char* Tag = "Device";
constexpr float FallbackDpi = 96.0f;
constexpr int FallbackMemoryMb = 4096;

} // namespace

DesktopDevice::DesktopDevice(std::vector<std::string> opener)
    : _opener(std::move(opener))
{
}

Engine::SystemLanguage DesktopDevice::SystemLanguage() const
{
    return LanguageFromEnvironment();
}

int DesktopDevice::SystemMemorySizeMb() const
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 when it cannot tell, which would otherwise give a meaningless product.
    if (pages <= 0 || pageSize <= 0)
        return FallbackMemoryMb;
    // Widened before multiplying, as the byte count can exceed a 32-bit long: 4194304 pages of
    // 4096 bytes give 16384 MB.
    const long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return megabytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(megabytes);
}

float DesktopDevice::Dpi() const
{
    // Asking SDL before its video subsystem is up would fail (or start it);
    // the headless and early paths get the usual desktop density instead.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return FallbackDpi;
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0)
        return FallbackDpi;
    // The negated comparison also catches NaN, which compares false with everything; isfinite then
    // rules out infinity.
    if (!(horizontal > 0.0f) || !std::isfinite(horizontal))
        return FallbackDpi;
    return horizontal;
}

void DesktopDevice::SetScreenSize(int width, int height)
{
    // Each side is judged alone, so (800, 0) changes the width and keeps the height.
    if (width > 0)
        _screenWidth = width;
    if (height > 0)
        _screenHeight = height;
}

bool DesktopDevice::OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url)) {
        Log::Warning(Tag, "refused to open a web address that is not http or https");
        return false;
    }
    if (_opener.empty()) {
        Log::Error(Tag, "no program is set to open web addresses");
        return false;
    }

    // These strings own the characters argv points to, so the list must not change once argv is
    // filled. The copy also gives the address the terminating null a string_view does not promise.
    std::vector<std::string> arguments = _opener;
    arguments.emplace_back(url);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // Searches PATH for the program and returns the error number directly instead of setting
    // errno.
    const int error = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error(Tag, "cannot start " + _opener[0] + ": " + std::strerror(error));
        return false;
    }
    // Reap the opener when it ends so it does not linger as a zombie; the
    // game does not wait for the browser.
    std::thread([child] {
        // A signal can interrupt waitpid before the child ends, so only EINTR repeats the wait.
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return true;
}

} // namespace Engine
