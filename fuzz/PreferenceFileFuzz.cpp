// prefs.json as the preference store opens it at start-up: any file on disk
// gives a store (a damaged one is moved aside and the store starts empty),
// and whatever it kept it writes back to a file that reads again.
#include "fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/RemoveAtExit.h"
#include "engine/prefs/FilePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder()
{
    static const fs::path folder = fs::temp_directory_path() / ("skyport-fuzz-prefs-" + std::to_string(::getpid()));
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    Engine::RemoveAtExit(Folder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    fs::create_directories(Folder());
    {
        std::ofstream out(Folder() / Engine::FilePreferenceStore::FileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The disk is a scratch folder: skipping fsync takes the fuzzer from a few
    // hundred runs a second to thousands, and changes nothing the parser sees.
    Engine::PreferenceFileCalls calls;
    calls.fsync = [](int) { return 0; };
    Engine::FilePreferenceStore store;
    store.SetFileCalls(calls);
    store.Open(Folder());
    // Rewrite what was read (a marker key forces the flush) and read it again.
    store.SetInt("fuzz.marker", 1);
    if (!store.Flush())
        Fuzz::Fail("a store that opened cannot flush to a writable folder");
    Engine::FilePreferenceStore reread(Folder());
    if (reread.GetInt("fuzz.marker") != 1)
        Fuzz::Fail("a file the store wrote itself does not read back");
    return 0;
}
