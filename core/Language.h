#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/device/SystemLanguage.h"

namespace CodeBase::Services::Localization {

// One text language of the game: its column in the text tables (Code) and the
// device language that picks it at start-up.
class Language {
public:
    Language() = default;
    Language(std::string name, std::string code, Engine::SystemLanguage systemLanguage, bool selected = true);

    bool Selected = false; // listed among the active languages
    std::string Name; // "English"
    std::string Code; // "en": the column name in the text tables
    Engine::SystemLanguage SystemLanguage = Engine::SystemLanguage::Unknown;

    // Set or clear Selected, then tell the owner's change callback (if any).
    void Select();
    void Deselect();
    void SetChangedCallback(std::function<void()> callback) { _changed = std::move(callback); }

    // "English (en)".
    std::string ToString() const;
    // Combines Name and Code.
    std::size_t HashCode() const;

    // Languages are the same when their codes are.
    friend bool operator==(const Language& a, const Language& b) { return a.Code == b.Code; }

private:
    std::function<void()> _changed;
};

} // namespace CodeBase::Services::Localization
