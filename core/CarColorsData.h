#pragma once

#include <string>
#include <vector>

#include "core/CarColor.h"
#include "core/PaletteConfiguration.h"
#include "engine/math/Color.h"

namespace CodeBase::StaticData {

// Authored at "StaticData/CarColorData": the named paints and the custom
// palette that a car's ColorIndex addresses.
struct CarColorsData {
    std::string ColorTexture; // resource path of the texture shared by the paints
    std::vector<CarColor> DefaultCarColors;
    std::vector<Engine::Color> CustomColors;
    PaletteConfiguration PaletteConfig;
    int CustomColorVersion = 1; // bookkeeping of the palette's authors; not read by the game
};

} // namespace CodeBase::StaticData
