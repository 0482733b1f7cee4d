/*
 * Lays one strip on either side of the offset: width and gap 0.15 give -0.225 to -0.075 and 0.075
 * to 0.225.
 */
#include "engine/spline/SplineDoubleLineGenerator.h"

namespace Engine {

SplineDoubleLineGenerator::SplineDoubleLineGenerator()
{
    SetMeshName("SplineDoubleLine");
}

void SplineDoubleLineGenerator::Build(SplineMeshBuffer& out)
{
    const float inner = _gap * 0.5f;
    AddStrip(out, _offset.x - inner - _width, _offset.x - inner, 1, _offset.y, _offset.z);
    AddStrip(out, _offset.x + inner, _offset.x + inner + _width, 1, _offset.y, _offset.z);
}

} // namespace Engine
