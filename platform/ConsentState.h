#pragma once

namespace CodeBase::Platform {

// A stored consent answer.
enum class ConsentState : int {
    Unknown = 0,
    Yes = 1,
    No = 2,
};

} // namespace CodeBase::Platform
