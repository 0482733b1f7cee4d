#pragma once

#include <string>
#include <string_view>

namespace CodeBase::Garage {

// Whole numbers with the digit grouping of a text language ("12,500" in
// English, "12.500" in German, "12 500" in French). Each language has one
// fixed convention, whatever the machine's locale, so every player of a
// language and every screenshot reads alike.
class ScoresFormat {
public:
    // `languageCode`: a text table column ("en", "de", "zh-tw"); an unknown
    // one groups as English.
    static std::string Format(int value, std::string_view languageCode);
    static std::string_view GroupSeparator(std::string_view languageCode);
};

} // namespace CodeBase::Garage
