/*
 * Keeps one folder for the whole process and hands out paths inside it. SetFolder writes through
 * the reference that Folder returns, and PathFor checks the name before touching the disk, so a
 * refused name creates no folder.
 */
#include "core/DebugLogFile.h"

#include <system_error>

namespace CodeBase::Extensions {

std::filesystem::path& DebugLogFile::Folder()
{
    static std::filesystem::path folder;
    return folder;
}

std::optional<std::filesystem::path> DebugLogFile::PathFor(std::string_view fileName)
{
    const std::filesystem::path& folder = Folder();
    if (folder.empty() || fileName.empty() || fileName == "." || fileName == "..")
        return std::nullopt;
    for (const char c : fileName) {
        // Without the cast, bytes of UTF-8 names above 0x7F would be negative where char is signed
        // and be refused as control characters.
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    }
    // The error_code overloads report failure as a value, so a folder that cannot be made gives
    // none instead of an exception.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder / std::filesystem::path(std::string(fileName));
}

} // namespace CodeBase::Extensions
