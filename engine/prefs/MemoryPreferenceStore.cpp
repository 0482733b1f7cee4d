/*
 * Reads and writes go straight to one sorted map of variants, so a setter's change shows in the
 * next getter and flushing has nothing to move.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace Engine {

bool MemoryPreferenceStore::HasKey(std::string_view key) const
{
    return _values.find(key) != _values.end();
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto it = _values.find(key);
    // The kind is tested without throwing: with 5 stored as an int, get_if yields null and control
    // falls through to the default.
    if (it != _values.end())
        if (const auto* text = std::get_if<std::string>(&it->second))
            return *text;
    return std::string(defaultValue);
}

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const auto it = _values.find(key);
    if (it != _values.end())
        if (const auto* number = std::get_if<int>(&it->second))
            return *number;
    return defaultValue;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value)
{
    _values.insert_or_assign(std::string(key), PreferenceValue(std::string(value)));
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value)
{
    _values.insert_or_assign(std::string(key), PreferenceValue(value));
}

void MemoryPreferenceStore::DeleteKey(std::string_view key)
{
    // Erasing through the iterator avoids building a std::string for the lookup; an absent key
    // changes nothing.
    const auto it = _values.find(key);
    if (it != _values.end())
        _values.erase(it);
}

void MemoryPreferenceStore::DeleteAll()
{
    _values.clear();
}

bool MemoryPreferenceStore::Flush()
{
    // Counts calls, even when no value changed since the last one.
    ++_flushCount;
    return true;
}

} // namespace Engine
