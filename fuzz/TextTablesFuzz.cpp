// The CSV text tables of StaticData/Localization/Tables: the CSV reader and
// the table builder over it, then a look-up of every key it defined.
#include "fuzz/FuzzSupport.h"

#include <filesystem>

#include "core/CsvParser.h"
#include "core/LocalizationTables.h"
#include "engine/assets/AssetDatabase.h"

using CodeBase::Services::Localization::CsvParser;
using CodeBase::Services::Localization::LocalizationTables;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Engine::AssetDatabase resources{std::filesystem::path("/nonexistent")};
    const std::string_view text = Fuzz::Text(data, size);
    const auto rows = CsvParser::Parse(text);
    LocalizationTables tables(resources);
    tables.AddTable("Fuzz", text);
    for (const auto& row : rows)
        if (!row.empty() && tables.Contains(row[0]))
            for (const char* code : {"en", "ja", "zh-cn", ""})
                (void)tables.Find(row[0], code);
    return 0;
}
