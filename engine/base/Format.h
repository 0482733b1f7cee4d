#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Engine {

void ReportFormatError(std::string_view text, std::string_view error);

// Formats a game text with positional arguments ("{0} coins"). Translations are
// authored data, so a malformed one must never take the game down: it is
// logged and the raw text is shown instead.
template <typename... Args> std::string Format(std::string_view text, const Args&... args)
{
    try {
        return fmt::vformat(text, fmt::make_format_args(args...));
    } catch (const fmt::format_error& error) {
        ReportFormatError(text, error.what());
        return std::string(text);
    }
}

} // namespace Engine
