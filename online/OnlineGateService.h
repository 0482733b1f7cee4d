#pragma once

#include <string>
#include <string_view>

#include "online/IOnlineGateService.h"
#include "sdk/analytics/AnalyticsFwd.h"

namespace CodeBase::Online {

// Reads two values of the analytics service's remote configuration each time
// it is asked (no state of its own), so a later remote update applies at once.
class OnlineGateService final : public IOnlineGateService {
public:
    static constexpr std::string_view MinOnlineVersionKey = "min_online_v";
    static constexpr std::string_view RemoteEnabledKey = "online_enabled";
    static constexpr std::string_view DisabledValue = "0";
    static constexpr char PartsSeparator = '.';

    // `current` is this build's version; the remote configuration outlives
    // the service.
    OnlineGateService(const Sdk::Analytics::RemoteConfig& remote, std::string current);

    const std::string& Current() const override { return _current; }
    std::string MinOnlineVersion() const override;
    bool RemoteEnabled() const override;
    bool OnlineSupported() const override;

    // Part by part as numbers ("1.10" is above "1.9"; a missing part or one
    // that is not a whole number counts as 0): -1, 0 or 1.
    static int Compare(std::string_view left, std::string_view right);

    // The version this binary was built as.
    static std::string BuildVersion();

private:
    std::string RemoteValue(std::string_view key) const;

    const Sdk::Analytics::RemoteConfig& _remote;
    std::string _current;
};

} // namespace CodeBase::Online
