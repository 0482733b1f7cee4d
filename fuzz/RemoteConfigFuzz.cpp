// The remote configuration's data file as the service's fetch reads it: any
// file leaves the configuration ready with its values, or not ready with a
// logged reason.
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/RemoveAtExit.h"
#include "sdk/analytics/RemoteConfig.h"

namespace {

std::filesystem::path DataFile()
{
    static const std::filesystem::path file
        = std::filesystem::temp_directory_path() / ("skyport-fuzz-remote-" + std::to_string(::getpid()) + ".json");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    Engine::RemoveAtExit(DataFile());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(DataFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Sdk::Analytics::RemoteConfigSettings settings;
    settings.dataFile = DataFile();
    settings.fetchDelaySeconds = 0.0;
    settings.overrides = {{"fuzz_override", "1"}};
    Sdk::Analytics::RemoteConfig config(settings);
    config.Start();
    config.WaitUntilFetched();
    config.Update(0.0);
    if (config.IsReady() && config.GetValue("fuzz_override") != "1")
        Fuzz::Fail("a value of the data file won over a local override");
    return 0;
}
