#pragma once

#include "engine/math/Vector3.h"
#include "engine/spline/SplineMeshGenerator.h"

namespace Engine {

// A flat strip along the spline, one quad across: walkable and drivable
// surfaces for colliders (a start part's road, a border's wall base).
class SplinePathGenerator : public SplineMeshGenerator {
public:
    SplinePathGenerator();

    // Metres across at width factor 1 (the strip follows the factor).
    float Width() const { return _width; }
    void SetWidth(float metres) { _width = metres; }
    // x: to the right of the spline (scales with the width factor, so a strip
    // at the road edge stays there); y: along the spline's up; z: along the
    // direction of travel. Metres.
    Vector3 Offset() const { return _offset; }
    void SetOffset(Vector3 offset) { _offset = offset; }

protected:
    void Build(SplineMeshBuffer& out) override;

private:
    float _width = 1.0f;
    Vector3 _offset{0.0f, 0.0f, 0.0f};
};

} // namespace Engine
