#pragma once

#include <string>

#include "core/Language.h"

namespace CodeBase::Services::Localization {

// One language's text of a LocalizationEntry.
struct LocalizationTranslation {
    std::string Text;
    Localization::Language Language;

    const std::string& LanguageCode() const { return Language.Code; }
};

} // namespace CodeBase::Services::Localization
