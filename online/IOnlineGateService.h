#pragma once

#include "core/IService.h"

namespace CodeBase::Online {

// Online admission: whether this build may join online matches (version and
// remote switches). Its rules come with the online gate.
class IOnlineGateService : public Infrastructure::Services::IService {
public:
    virtual bool IsOnlineAvailable() const = 0;
};

} // namespace CodeBase::Online
