#pragma once

#include <vector>

#include "engine/random/RandomFwd.h"

namespace CodeBase::Extensions {

struct VantorTools {
    // 0 .. size - 1 in random order (Fisher-Yates from the back: for k from
    // size - 1 down to 0, swap k with a j drawn from 0..k). Empty for a size
    // of 0 or less.
    static std::vector<int> Shuffle(int size, Engine::Random& random);
};

} // namespace CodeBase::Extensions
