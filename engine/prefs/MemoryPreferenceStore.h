#pragma once

#include "engine/prefs/IPreferenceStore.h"
#include "engine/prefs/PreferenceValue.h"

namespace Engine {

// A preference store that lives only in memory: for tests and for runs that
// must not touch the player's files. Flush always succeeds and writes nothing.
class MemoryPreferenceStore : public IPreferenceStore {
public:
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(PreferenceMap values)
        : _values(std::move(values))
    {
    }

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;

    // Every key and its value, sorted by key.
    const PreferenceMap& Values() const { return _values; }
    // How many times Flush was called; tests check that saves flush.
    int FlushCount() const { return _flushCount; }

private:
    PreferenceMap _values;
    int _flushCount = 0;
};

} // namespace Engine
