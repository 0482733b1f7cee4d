#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Services::Localization {

// The text map of the game: key -> (language code -> text), read from every
// CSV table under "StaticData/Localization/Tables".
//
// A table's first row names its columns: "key" holds the text key, "context"
// and "max" are notes for translators, every other column is a language code
// ("en", "pt", ..., "zh-cn"). Problems are logged as errors under the tag
// "Localization" and skipped, and loading goes on:
//   "Localization table <name> has no 'key' column"
//   "Localization key <key> is repeated in table <name>" (the first one wins)
class LocalizationTables {
public:
    static constexpr std::string_view TablesPath = "StaticData/Localization/Tables";
    static constexpr std::string_view KeyColumn = "key";
    static constexpr std::string_view ContextColumn = "context";
    static constexpr std::string_view MaxColumn = "max";
    static constexpr int HeaderRow = 0;

    // Tables come straight from the resource folders, not through the asset
    // provider; `resources` must outlive Load.
    explicit LocalizationTables(const Engine::AssetDatabase& resources);

    // Forgets every text, then reads every table under TablesPath in the
    // order the resources list them (byte order of their paths).
    void Load();
    // Adds one table's text under its name ("Race"), as Load does for each
    // file; for tools and tests.
    void AddTable(std::string_view tableName, std::string_view csvText);

    // The key is not empty and some table defines it.
    bool Contains(std::string_view key) const;
    // The key's text in that language; null when the key or the code is
    // empty, the key is not defined, or it has no text in that language.
    const std::string* Find(std::string_view key, std::string_view languageCode) const;

    // Every defined key, in byte order.
    std::vector<std::string> Keys() const;

private:
    using Texts = std::map<std::string, std::string, std::less<>>;

    const Engine::AssetDatabase& _resources;
    std::map<std::string, Texts, std::less<>> _texts;
};

} // namespace CodeBase::Services::Localization
