#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace Fuzz {

void RemoveAtExit(std::filesystem::path path)
{
    static std::vector<std::filesystem::path> paths;
    if (paths.empty()) {
        // Registered after the list exists, so it runs before the list goes.
        std::atexit([] {
            for (const auto& scratch : paths) {
                std::error_code ignored;
                std::filesystem::remove_all(scratch, ignored);
            }
        });
    }
    paths.push_back(std::move(path));
}

void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

} // namespace Fuzz
