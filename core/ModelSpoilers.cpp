/*
 * Builds a spoiler set without choices and picks random spoilers for a model.
 */
#include "core/ModelSpoilers.h"

#include "engine/random/Random.h"

namespace CodeBase::StaticData {

ModelSpoilers ModelSpoilers::CreateEmpty()
{
    ModelSpoilers spoilers;
    spoilers.DefaultSpoiler = Data::SpoilerId::None;
    return spoilers;
}

Data::SpoilerId ModelSpoilers::GetRandom(Engine::Random& random) const
{
    // The upper bound is exclusive: three spoilers give -1 to 2, where -1 means None.
    const int index = random.Range(-1, static_cast<int>(AvailableSpoilers.size()));
    if (index < 0)
        return Data::SpoilerId::None;
    return AvailableSpoilers[static_cast<std::size_t>(index)];
}

} // namespace CodeBase::StaticData
