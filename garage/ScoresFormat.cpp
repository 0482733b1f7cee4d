#include "garage/ScoresFormat.h"

#include <cstdlib>

namespace CodeBase::Garage {

std::string_view ScoresFormat::GroupSeparator(std::string_view languageCode)
{
    if (languageCode == "de" || languageCode == "es" || languageCode == "it" || languageCode == "pt"
        || languageCode == "tr")
        return ".";
    // A no-break space, so a number never breaks over two lines.
    if (languageCode == "fr" || languageCode == "ru" || languageCode == "pl")
        return "\u00A0";
    return ",";
}

std::string ScoresFormat::Format(int value, std::string_view languageCode)
{
    // Widened first: the lowest int has no positive counterpart.
    const long long wide = value;
    std::string digits = std::to_string(std::llabs(wide));
    const std::string_view separator = GroupSeparator(languageCode);
    std::string out;
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (std::size_t at = first; at < digits.size(); at += 3) {
        out.append(separator);
        out.append(digits, at, 3);
    }
    return wide < 0 ? "-" + out : out;
}

} // namespace CodeBase::Garage
