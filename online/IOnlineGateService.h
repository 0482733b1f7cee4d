#pragma once

#include <string>

#include "core/IService.h"

namespace CodeBase::Online {

// Online admission from the remote configuration: whether online play is
// switched on remotely, and whether this build is recent enough.
class IOnlineGateService : public Infrastructure::Services::IService {
public:
    // This build's version ("1.4.2").
    virtual const std::string& Current() const = 0;
    // The remote "min_online_v"; empty before the remote configuration is
    // ready or when it names none.
    virtual std::string MinOnlineVersion() const = 0;
    // The remote "online_enabled" is anything but "0" (also before it is ready).
    virtual bool RemoteEnabled() const = 0;
    // The build is not below MinOnlineVersion.
    virtual bool OnlineSupported() const = 0;
    bool Allowed() const { return RemoteEnabled() && OnlineSupported(); }
};

} // namespace CodeBase::Online
