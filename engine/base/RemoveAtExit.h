#pragma once

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

// Removes `path` (a scratch file or folder, and what it holds) when the
// process ends, unless `keep` then says to keep it. Tests, benchmarks and
// fuzzers write scratch copies per process; left behind, they fill the disk
// run after run. A process that dies of a signal keeps them, for a look.
inline void RemoveAtExit(std::filesystem::path path, bool (*keep)() = nullptr)
{
    struct Paths {
        std::vector<std::pair<std::filesystem::path, bool (*)()>> entries;
        ~Paths()
        {
            for (const auto& [scratch, keep] : entries) {
                std::error_code ignored;
                if (!keep || !keep())
                    std::filesystem::remove_all(scratch, ignored);
            }
        }
    };
    static Paths paths;
    paths.entries.emplace_back(std::move(path), keep);
}

} // namespace Engine
