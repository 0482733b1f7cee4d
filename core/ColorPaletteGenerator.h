#pragma once

#include <vector>

#include "core/PaletteConfiguration.h"
#include "engine/math/Color.h"

namespace CodeBase::StaticData {

// Builds a custom palette of the kind CarColorsData.CustomColors holds; a
// content tool, the running game never calls it.
class ColorPaletteGenerator {
public:
    explicit ColorPaletteGenerator(const PaletteConfiguration& paletteConfig);

    // Appends one grid, row by row, columns left to right: row 0 greys from
    // white down to 1 / columns, every other row the hues j / columns at the
    // row's saturation and value (not clamped). Nothing for zero rows.
    void Generate();

    std::vector<Engine::Color> Colors;

private:
    Engine::Vector2Int _gridSize;
    Engine::AnimationCurve _saturationCurve;
    Engine::AnimationCurve _darknessCurve;
};

} // namespace CodeBase::StaticData
