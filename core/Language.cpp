/*
 * Builds a language entry, which starts selected unless told otherwise, and switches its Selected
 * flag, reporting each switch to an optional callback.
 */
#include "core/Language.h"

namespace CodeBase::Services::Localization {

Language::Language(std::string name, std::string code, Engine::SystemLanguage systemLanguage, bool selected)
    : Selected(selected)
    , Name(std::move(name))
    , Code(std::move(code))
    , SystemLanguage(systemLanguage)
{
}

void Language::Select()
{
    // The flag is set before the call so that the callback sees the new state. Selecting an
    // already selected language reports again.
    Selected = true;
    if (_changed)
        _changed();
}

void Language::Deselect()
{
    Selected = false;
    if (_changed)
        _changed();
}

std::string Language::ToString() const
{
    return Name + " (" + Code + ")";
}

std::size_t Language::HashCode() const
{
    const std::size_t name = std::hash<std::string>{}(Name);
    const std::size_t code = std::hash<std::string>{}(Code);
    return name ^ (code + 0x9e3779b97f4a7c15ull + (name << 6) + (name >> 2));
}

} // namespace CodeBase::Services::Localization
