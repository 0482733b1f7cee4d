#pragma once

#include <vector>

#include "engine/random/RandomFwd.h"
#include "engine/scene/Component.h"
#include "race/PeopleSkin.h"

namespace CodeBase::Race {

// The crowd's looks, drawn uniformly.
class PeopleSkinProvider final : public Engine::Component {
public:
    // Throws std::logic_error "_skins can't be empty" without any skin.
    const PeopleSkin& GetRandomSkin(Engine::Random& random) const;

    std::vector<PeopleSkin> _skins;
};

} // namespace CodeBase::Race
