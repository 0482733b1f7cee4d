#pragma once

namespace CodeBase::Infrastructure::Services {

// Marker base of every service interface: the container only holds types
// derived from it, so a plain helper object cannot be registered by mistake.
class IService {
public:
    virtual ~IService() = default;
};

} // namespace CodeBase::Infrastructure::Services
