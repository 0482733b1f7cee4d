#pragma once

#include <cstdint>

namespace CodeBase::Cars::Core {

// The kind of a car's trick turn; stored and sent as a 32-bit integer.
enum class TrickType : std::int32_t {
    None = 0,
    Reverse = 1,
    Turn360 = 2,
};

} // namespace CodeBase::Cars::Core
