/*
 * Picks a skin by a random index below the list's size, and throws when the list is empty.
 */
#include "race/PeopleSkinProvider.h"

#include <stdexcept>

#include "engine/random/Random.h"

namespace CodeBase::Race {

const PeopleSkin& PeopleSkinProvider::GetRandomSkin(Engine::Random& random) const
{
    if (_skins.empty())
        throw std::logic_error("_skins can't be empty");
    return _skins[static_cast<std::size_t>(random.Range(0, static_cast<int>(_skins.size())))];
}

} // namespace CodeBase::Race
