/*
 * Logs a text that failed to format as a warning, with the formatter's reason.
 */
#include "engine/base/Format.h"

#include "engine/base/Log.h"

namespace Engine {

void ReportFormatError(std::string_view text, std::string_view error)
{
    Log::Warning("Format", fmt::format("cannot format \"{}\": {}", text, error));
}

} // namespace Engine
