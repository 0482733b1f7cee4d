/*
 * Fills a list with consecutive indices and permutes it in place, taking its randomness from the
 * caller's generator.
 */
#include "core/VantorTools.h"

#include <numeric>
#include <utility>

#include "engine/random/Random.h"

namespace CodeBase::Extensions {

std::vector<int> VantorTools::Shuffle(int size, Engine::Random& random)
{
    if (size <= 0)
        return {};
    std::vector<int> ids(static_cast<std::size_t>(size));
    std::iota(ids.begin(), ids.end(), 0);
    for (int k = size - 1; k >= 0; --k) {
        // The upper bound is exclusive: k + 1 lets j equal k, so an element may stay where it is.
        const int j = random.Range(0, k + 1);
        std::swap(ids[static_cast<std::size_t>(k)], ids[static_cast<std::size_t>(j)]);
    }
    return ids;
}

} // namespace CodeBase::Extensions
