/*
 * Decides whether this build may play online from two remote texts, a switch and a minimum
 * version. Both are fetched again for each question and are empty until the remote configuration
 * is ready; empty text passes both tests, so online play is allowed by default.
 */
#include "online/OnlineGateService.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "sdk/analytics/RemoteConfig.h"

#ifndef SKYPORT_BUILD_VERSION
// Used when the build supplies no version. "0" ranks below a minimum such as "1.0", so such a
// build then counts as outdated.
#define SKYPORT_BUILD_VERSION "0"
#endif

namespace CodeBase::Online {
namespace {

// Returns one part more than there are separators, so the list is never empty: "1..3" gives "1",
// "" and "3". The parts are views into `text`, which must outlive them.
std::vector<std::string_view> SplitParts(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(OnlineGateService::PartsSeparator, begin);
        parts.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
            return parts;
        begin = end + 1;
    }
}

// A part that is not wholly a 32-bit signed integer ("2-beta", "", "x") is 0.
std::int32_t PartValue(std::string_view part)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops without an error at the first character it cannot use, so "2-beta" yields
    // 2; the test of `end` is what turns it into 0.
    if (error != std::errc{} || end != part.data() + part.size())
        return 0;
    return value;
}

} // namespace

OnlineGateService::OnlineGateService(const Sdk::Analytics::RemoteConfig& remote, std::string current)
    : _remote(remote)
    , _current(std::move(current))
{
}

std::string OnlineGateService::RemoteValue(std::string_view key) const
{
    return _remote.IsReady() ? _remote.GetValue(key, "") : std::string{};
}

std::string OnlineGateService::MinOnlineVersion() const
{
    return RemoteValue(MinOnlineVersionKey);
}

bool OnlineGateService::RemoteEnabled() const
{
    return RemoteValue(RemoteEnabledKey) != DisabledValue;
}

bool OnlineGateService::OnlineSupported() const
{
    const std::string minimum = MinOnlineVersion();
    return minimum.empty() || Compare(_current, minimum) >= 0;
}

int OnlineGateService::Compare(std::string_view left, std::string_view right)
{
    const auto leftParts = SplitParts(left);
    const auto rightParts = SplitParts(right);
    const std::size_t count = std::max(leftParts.size(), rightParts.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t l = i < leftParts.size() ? PartValue(leftParts[i]) : 0;
        const std::int32_t r = i < rightParts.size() ? PartValue(rightParts[i]) : 0;
        // Compared, not subtracted: 2147483647 against -1 must not wrap round.
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

std::string OnlineGateService::BuildVersion()
{
    return SKYPORT_BUILD_VERSION;
}

} // namespace CodeBase::Online
