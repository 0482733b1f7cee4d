#pragma once

#include "core/Vector2Int.h"
#include "engine/math/AnimationCurve.h"

namespace CodeBase::StaticData {

// Shape of the generated custom palette: a grid of GridSize.x hues by
// GridSize.y rows, row 0 a grey ramp, the rows below saturated and darkened by
// the curves (evaluated at row / rows).
struct PaletteConfiguration {
    Vector2Int GridSize;
    Engine::AnimationCurve SaturationCurve;
    Engine::AnimationCurve DarknessCurve;
};

} // namespace CodeBase::StaticData
