#pragma once

#include <memory>

#include "engine/render/RenderFwd.h"
#include "trials/SpriteCloudStyle.h"

namespace CodeBase::Logic::Trials {

// The sky's textures, painted at start-up from seeds so they cost no files and
// are the same on every machine.
struct SkyTextures {
    // A cloud atlas laid out as `style` says: each cloud cell holds a cumulus
    // of soft puffs on a flattish base; red is its light (bright tops, shaded
    // underside), alpha its mask. Cells outside the cloud range stay clear.
    static std::shared_ptr<Engine::Texture> CloudAtlas(const SpriteCloudStyle& style, int cellSize, int seed);
    // Tileable value noise (red = green = blue, 0..1) of `octaves` octaves
    // starting at `cells` cells across; `contrast` > 1 sharpens it.
    static std::shared_ptr<Engine::Texture> Noise(int size, int cells, int octaves, float contrast, int seed);
};

} // namespace CodeBase::Logic::Trials
