#include "engine/device/IDevice.h"

namespace Engine {

bool IDevice::IsOpenableUrl(std::string_view url)
{
    // Long enough for any real link, short enough to refuse junk.
    constexpr std::size_t MaxLength = 4096;
    if (url.size() > MaxLength)
        return false;
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos)
        return false;
    std::string_view scheme = url.substr(0, colon);
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i])
                return false;
        }
        return true;
    };
    if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https"))
        return false;
    const std::string_view rest = url.substr(colon + 3);
    if (rest.empty() || rest[0] == '/')
        return false; // no host
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            return false; // spaces and control characters (a browser would need them escaped anyway)
    }
    return true;
}

} // namespace Engine
