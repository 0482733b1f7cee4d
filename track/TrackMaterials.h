#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace CodeBase::Logic::Track {

// The materials of the track's pieces, one instance per name, shader and
// colour for the whole program: the merge after a build draws the members of
// a batch in one call only when they share the material itself, not just its
// name, so every part of a location that names "TrackRoad" (or "Sea Port
// Ground", a paint, a deck) gets the same instance. Nobody may change a
// shared material; a piece that needs its own look uses vertex colours or a
// per-renderer override.
struct TrackMaterials {
    // The feature builders' materials: the shader's own colour (vertex colours carry the look).
    static Engine::MaterialPtr Shared(std::string_view name, std::string_view shader = "Skyport/Lit");
    // A part file's authored material: its main colour set once, when first asked for.
    static Engine::MaterialPtr Shared(std::string_view name, std::string_view shader, const Engine::Color& color);
};

} // namespace CodeBase::Logic::Track
