#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2Int.h"

namespace CodeBase::StaticData {

// Shape of the generated custom palette: a grid of GridSize.x hues by
// GridSize.y rows, row 0 a grey ramp, the rows below saturated and darkened by
// the curves (evaluated at row / rows).
struct PaletteConfiguration {
    Engine::Vector2Int GridSize;
    Engine::AnimationCurve SaturationCurve;
    Engine::AnimationCurve DarknessCurve;
};

} // namespace CodeBase::StaticData
