#pragma once

#include <string_view>

#include "core/IService.h"

namespace CodeBase::Services::Logging {

// The game's tagged log sink ("Save Load", "Online", ...).
class ILogService : public Infrastructure::Services::IService {
public:
    virtual void Write(std::string_view tag, std::string_view message) = 0;
};

} // namespace CodeBase::Services::Logging
