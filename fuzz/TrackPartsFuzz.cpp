// A track part file (segments, widths, banks, props and feature slots) as the
// part loader reads it: a part or an AssetError naming the field, nothing else.
#include "fuzz/FuzzSupport.h"

#include "engine/assets/AssetError.h"
#include "track/TrackPartLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        (void)CodeBase::Logic::Track::TrackPartLoader::Parse("Track/Parts/Fuzz", Fuzz::Text(data, size));
    } catch (const Engine::AssetError&) {
    }
    return 0;
}
