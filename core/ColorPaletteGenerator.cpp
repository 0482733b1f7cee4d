/*
 * Samples two curves over a grid and collects the resulting colours in one flat list. The grid
 * size and curves are taken over at construction, and a second Generate adds another grid behind
 * the first.
 */
#include "core/ColorPaletteGenerator.h"

namespace CodeBase::StaticData {

ColorPaletteGenerator::ColorPaletteGenerator(const PaletteConfiguration& paletteConfig)
    : _gridSize(paletteConfig.GridSize)
    , _saturationCurve(paletteConfig.SaturationCurve)
    , _darknessCurve(paletteConfig.DarknessCurve)
{
}

void ColorPaletteGenerator::Generate()
{
    const int columns = _gridSize.x;
    const int rows = _gridSize.y;
    if (rows <= 0)
        return;
    for (int i = 0; i < rows; ++i) {
        // Dividing by the row count keeps the share below 1: four rows give 0, 0.25, 0.5 and 0.75.
        const float rowShare = static_cast<float>(i) / static_cast<float>(rows);
        const float saturation = _saturationCurve.Evaluate(rowShare);
        const float value = _darknessCurve.Evaluate(rowShare);
        for (int j = 0; j < columns; ++j) {
            const float columnShare = static_cast<float>(j) / static_cast<float>(columns);
            if (i == 0) {
                const float c = 1.0f - columnShare;
                Colors.emplace_back(c, c, c, 1.0f);
            } else {
                Colors.push_back(Engine::Color::HSVToRGB(columnShare, saturation, value, true));
            }
        }
    }
}

} // namespace CodeBase::StaticData
