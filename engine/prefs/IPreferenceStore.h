#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The key-value preference store: strings and integers under string keys.
// Changes are visible to reads at once; Flush writes them to disk. Reading a
// key as the other kind than it was stored as yields the default.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Returns false (and logs why) when the store could not be written; the
    // previous file is then left untouched.
    virtual bool Flush() = 0;
};

} // namespace Engine
