#pragma once

#include <string_view>

#include "engine/render/Material.h"

namespace CodeBase::Logic::Track {

// The materials the feature builders give their pieces, one instance per
// name and shader for the whole program: the merge after a build draws the
// members of a batch in one call only when they share the material itself,
// not just its name. Nobody may change a shared material; a piece that needs
// its own look uses vertex colours or a per-renderer override.
struct TrackMaterials {
    static Engine::MaterialPtr Shared(std::string_view name, std::string_view shader = "Skyport/Lit");
};

} // namespace CodeBase::Logic::Track
