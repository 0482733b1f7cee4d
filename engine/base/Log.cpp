/*
 * Sends log lines to up to three places: a sink function, stderr and a file. Info, Warning and
 * Error all go through Write, which works on one shared state under its mutex; the setters change
 * that state under the same mutex. LogCapture installs itself as the sink when constructed and
 * puts the earlier one back when destroyed.
 */
#include "engine/base/Log.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace Engine {
namespace {

// The mutex guards every other field here.
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel minimum = LogLevel::Info;
    bool toStderr = true;
    Log::Sink sink = nullptr;
    void* sinkUser = nullptr;
};

LogState& State()
{
    // Built on first use, so logging works even from the constructor of another static object.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::Info(std::string_view tag, std::string_view message)
{
    Write(LogLevel::Info, tag, message);
}
void Log::Warning(std::string_view tag, std::string_view message)
{
    Write(LogLevel::Warning, tag, message);
}
void Log::Error(std::string_view tag, std::string_view message)
{
    Write(LogLevel::Error, tag, message);
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The sink comes before the level check, so captures also see lines below the minimum. It runs
    // with the mutex held, so a sink must not log.
    if (state.sink != nullptr)
        state.sink(level, tag, message, state.sinkUser);
    if (level < state.minimum)
        return;
    const std::string line = fmt::format("[{}] {}: {}\n", tag, LevelName(level), message);
    if (state.toStderr)
        std::fputs(line.c_str(), stderr);
    if (state.file.is_open()) {
        // Whole seconds, since %S would otherwise print a fraction.
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        state.file << fmt::format("{:%Y-%m-%d %H:%M:%S} ", now) << line;
        // Flushed per line, so the last lines survive a crash of the game.
        state.file.flush();
    }
}

bool Log::SetFile(const std::filesystem::path& path)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Opening a stream that is already open fails, so the old file is closed first.
    state.file.close();
    if (path.empty())
        return true;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const std::uintmax_t size = std::filesystem::file_size(path, ignored);
    // file_size returns -1 as unsigned, the largest value, when there is no file yet; without the
    // first test that would count as oversized.
    if (size != static_cast<std::uintmax_t>(-1) && size > MaxFileBytes) {
        std::filesystem::path aside = path;
        aside += ".1";
        std::filesystem::rename(path, aside, ignored);
    }
    // If the rename failed, this goes on appending to the oversized file.
    state.file.open(path, std::ios::app);
    return state.file.is_open();
}

void Log::SetMinimumLevel(LogLevel level)
{
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

void Log::SetStderrEnabled(bool enabled)
{
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

void Log::SetSink(Sink sink, void* user)
{
    std::lock_guard lock(State().mutex);
    State().sink = sink;
    State().sinkUser = user;
}

Log::SinkSlot Log::ExchangeSink(SinkSlot slot)
{
    std::lock_guard lock(State().mutex);
    // Function and user pointer change under one lock, so no line reaches a sink with another's
    // pointer.
    SinkSlot previous{State().sink, State().sinkUser};
    State().sink = slot.sink;
    State().sinkUser = slot.user;
    return previous;
}

// _text is declared before _previous and so already exists when the sink goes live.
LogCapture::LogCapture()
    : _previous(Log::ExchangeSink({&LogCapture::Append, this}))
{
}
LogCapture::~LogCapture()
{
    // Captures must end in reverse order of creation, or this would reinstall a sink whose object
    // is gone.
    Log::ExchangeSink(_previous);
}

void LogCapture::Append(LogLevel level, std::string_view tag, std::string_view message, void* user)
{
    auto* self = static_cast<LogCapture*>(user);
    self->_text += fmt::format("[{}] {}: {}\n", tag, LevelName(level), message);
}

} // namespace Engine
