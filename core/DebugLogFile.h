#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace CodeBase::Extensions {

// Where a diagnostic may write a file of its own (the online diagnostics
// ask). Players' runs have no such folder: every request answers none. A
// developer run names one with SetFolder; a request then gets a path inside
// it, the folder created on demand.
class DebugLogFile {
public:
    // Empty: diagnostics files off (the default).
    static void SetFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

    // A path for `fileName` inside the folder, or none: no folder set, the
    // folder cannot be created, or a name that is not a plain file name
    // (empty, ".", "..", or holding a separator or a control character), so
    // a name can never lead outside the folder.
    static std::optional<std::filesystem::path> PathFor(std::string_view fileName);

private:
    static std::filesystem::path& Folder();
};

} // namespace CodeBase::Extensions
