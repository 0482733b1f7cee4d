#pragma once

namespace CodeBase::Cars::Core {

// The rider figure of a motorbike model (hidden on the garage's display model).
class IBikeRider {
public:
    virtual ~IBikeRider() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace CodeBase::Cars::Core
