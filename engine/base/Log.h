#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: tagged lines to stderr and, once a file is set, to the
// game's log file beside the preferences. Safe to call from any thread (the
// in-process room server logs from its own).
class Log {
public:
    static void Info(std::string_view tag, std::string_view message);
    static void Warning(std::string_view tag, std::string_view message);
    static void Error(std::string_view tag, std::string_view message);
    static void Write(LogLevel level, std::string_view tag, std::string_view message);

    // Opens (appends to) the log file; an empty path closes it. Returns false
    // when the file cannot be opened; logging to stderr goes on regardless.
    // A file already past MaxFileBytes is first moved aside to "<name>.1"
    // (replacing the one before): every run appends, so the log of a game
    // played for years would otherwise grow without end.
    static bool SetFile(const std::filesystem::path& path);
    static constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;

    // Lines below this level are dropped (tests quieten the log with Warning).
    static void SetMinimumLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);

    // Every line written from now on is also handed to the sink; tests use it
    // to check what was logged. An empty function removes the sink.
    using Sink = void (*)(LogLevel, std::string_view tag, std::string_view message, void* user);
    static void SetSink(Sink sink, void* user);
    // Sets the sink and returns the one it replaces, so it can be put back.
    struct SinkSlot {
        Sink sink = nullptr;
        void* user = nullptr;
    };
    static SinkSlot ExchangeSink(SinkSlot slot);
};

// Collects log lines for the lifetime of the object; for tests. Captures nest:
// the innermost collects, and the outer one collects again once it is gone.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return _text; }
    bool Contains(std::string_view fragment) const { return _text.find(fragment) != std::string::npos; }

private:
    static void Append(LogLevel, std::string_view tag, std::string_view message, void* user);
    std::string _text;
    Log::SinkSlot _previous;
};

} // namespace Engine
