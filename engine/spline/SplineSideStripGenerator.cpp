/*
 * Lays a strip centred on the offset's x, cut into the set slices: width 6 spans -3 to 3.
 */
#include "engine/spline/SplineSideStripGenerator.h"

namespace Engine {

SplineSideStripGenerator::SplineSideStripGenerator()
{
    SetMeshName("SplineSideStrip");
}

void SplineSideStripGenerator::Build(SplineMeshBuffer& out)
{
    const float half = _width * 0.5f;
    AddStrip(out, _offset.x - half, _offset.x + half, _slices, _offset.y, _offset.z);
}

} // namespace Engine
