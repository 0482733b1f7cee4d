#pragma once

#include <optional>

#include "engine/math/Color.h"

namespace CodeBase::Logic::Track {

// The colour of the last curb stripe laid on each side of a part, handed to
// the next part's curbs so the alternation runs on without a break. None:
// there is nothing to continue (the next curbs start afresh).
struct CurbJoin {
    std::optional<Engine::Color> Left;
    std::optional<Engine::Color> Right;

    static CurbJoin None() { return {}; }
    bool operator==(const CurbJoin&) const = default;
};

} // namespace CodeBase::Logic::Track
