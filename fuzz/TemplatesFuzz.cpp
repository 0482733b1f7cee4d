// Templates and scenes (object trees with components, references and asset
// paths) as the template library parses them: a template or an AssetError
// naming the path, nothing else.
#include "fuzz/FuzzSupport.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Engine::AssetDatabase database{std::filesystem::path("/nonexistent")};
    static Engine::ComponentRegistry registry;
    Engine::TemplateLibrary library(database, registry);
    try {
        (void)library.Parse("UI/Fuzz", Fuzz::Text(data, size));
    } catch (const Engine::AssetError&) {
    }
    return 0;
}
