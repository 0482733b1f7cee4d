#pragma once

#include "cars/IDriveDirection.h"

namespace CodeBase::Cars::Core {

// The plain drive direction: starts forward with changes refused until
// Initialize allows them (bikes never allow them).
class DriveDirection final : public IDriveDirection {
public:
    bool IsForward() const override { return _isForward; }
    void SetForward() override
    {
        if (!_allowed)
            return;
        _isForward = true;
        Changed();
    }
    void Initialize(bool allowed) override
    {
        _allowed = allowed;
        _isForward = true;
    }
    // Flips the direction and raises Changed; nothing while not allowed.
    void Toggle()
    {
        if (!_allowed)
            return;
        _isForward = !_isForward;
        Changed();
    }
    bool IsAllowed() const { return _allowed; }

private:
    bool _isForward = true;
    bool _allowed = false;
};

} // namespace CodeBase::Cars::Core
