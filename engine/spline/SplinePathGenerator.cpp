/*
 * Lays a strip one quad across, centred on the offset: width 4 at x 3 spans 1 to 5.
 */
#include "engine/spline/SplinePathGenerator.h"

namespace Engine {

SplinePathGenerator::SplinePathGenerator()
{
    SetMeshName("SplinePath");
}

void SplinePathGenerator::Build(SplineMeshBuffer& out)
{
    const float half = _width * 0.5f;
    AddStrip(out, _offset.x - half, _offset.x + half, 1, _offset.y, _offset.z);
}

} // namespace Engine
