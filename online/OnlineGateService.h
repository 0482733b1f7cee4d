#pragma once

#include "online/IOnlineGateService.h"

namespace CodeBase::Online {

// Until the admission rules exist, online play stays closed: nothing is
// admitted that the game cannot yet run.
class OnlineGateService final : public IOnlineGateService {
public:
    OnlineGateService() = default;
    bool IsOnlineAvailable() const override { return false; }
};

} // namespace CodeBase::Online
