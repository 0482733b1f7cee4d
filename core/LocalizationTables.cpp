/*
 * Turns CSV tables into one ordered map from key to texts by language code, and answers lookups
 * from it. Load empties the map and passes each file to AddTable, which merges into what is
 * already there, so the first definition of a key wins across all tables. Empty cells are dropped
 * while reading, so Find gives null for them just as for a missing column. A pointer from Find
 * lasts until the next Load.
 */
#include "core/LocalizationTables.h"

#include <algorithm>

#include "core/CsvParser.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"

namespace CodeBase::Services::Localization {

namespace {

constexpr std::string_view LogTag = "Localization";

std::string_view TableName(std::string_view path)
{
    // A path ending in "Tables/Race" gives "Race"; one without a slash is used whole. The result
    // is a view into the caller's path.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

LocalizationTables::LocalizationTables(const Engine::AssetDatabase& resources)
    : _resources(resources)
{
}

void LocalizationTables::Load()
{
    _texts.clear();
    for (const std::string& path : _resources.ListAll(TablesPath)) {
        const auto text = _resources.LoadText(path);
        if (!text)
            continue; // not a text asset, or unreadable (logged by the resources)
        AddTable(TableName(path), *text);
    }
}

void LocalizationTables::AddTable(std::string_view tableName, std::string_view csvText)
{
    const std::vector<CsvParser::Row> rows = CsvParser::Parse(csvText);
    if (rows.empty())
        return;

    const CsvParser::Row& header = rows[HeaderRow];
    const auto keyColumn = std::find(header.begin(), header.end(), KeyColumn);
    if (keyColumn == header.end()) {
        Engine::Log::Error(
            LogTag, "Localization table " + std::string(tableName) + " has no '" + std::string(KeyColumn) + "' column");
        return;
    }
    const std::size_t keyIndex = static_cast<std::size_t>(keyColumn - header.begin());

    for (std::size_t r = HeaderRow + 1; r < rows.size(); ++r) {
        const CsvParser::Row& row = rows[r];
        // The length test must come first, since a short row may end before the key column. Rows
        // without a key are skipped silently.
        if (keyIndex >= row.size() || row[keyIndex].empty())
            continue;
        const std::string& key = row[keyIndex];
        // The whole row is dropped, so a repeated key cannot add a language that the first
        // definition lacks.
        if (_texts.contains(key)) {
            Engine::Log::Error(LogTag, "Localization key " + key + " is repeated in table " + std::string(tableName));
            continue;
        }
        Texts texts;
        // Stops at the shorter of the two: under "key,en,de" the row "race.go,GO!" gives only an
        // English text, and cells beyond the header are ignored.
        const std::size_t columns = std::min(header.size(), row.size());
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string& column = header[c];
            if (c == keyIndex || column == ContextColumn || column == MaxColumn || row[c].empty())
                continue;
            texts[column] = row[c];
        }
        // A key without any text is stored as well, so Contains can be true where Find returns
        // null for every language.
        _texts.emplace(key, std::move(texts));
    }
}

bool LocalizationTables::Contains(std::string_view key) const
{
    return !key.empty() && _texts.find(key) != _texts.end();
}

const std::string* LocalizationTables::Find(std::string_view key, std::string_view languageCode) const
{
    if (key.empty() || languageCode.empty())
        return nullptr;
    const auto entry = _texts.find(key);
    if (entry == _texts.end())
        return nullptr;
    const auto text = entry->second.find(languageCode);
    return text == entry->second.end() ? nullptr : &text->second;
}

std::vector<std::string> LocalizationTables::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(_texts.size());
    for (const auto& [key, texts] : _texts)
        keys.push_back(key);
    return keys;
}

} // namespace CodeBase::Services::Localization
