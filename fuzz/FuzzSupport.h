#pragma once

// Shared by the fuzz targets: the input as text, and a quiet log (the parsers
// log every problem they find, which would swamp the fuzzer's own output and
// slow it down tenfold).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"

namespace Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog()
{
    Engine::Log::SetStderrEnabled(false);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
}

// A finding that is not a crash: the parser accepted what it wrote itself
// differently the second time. Aborts so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what);

} // namespace Fuzz
