#pragma once

#include "cars/CarInput.h"

namespace CodeBase::Cars::Core {

// Where a car's steering comes from: the touch control, a computer driver,
// a test script.
class ICarInputSource {
public:
    virtual ~ICarInputSource() = default;
    virtual CarInput Current() const = 0;
};

} // namespace CodeBase::Cars::Core
