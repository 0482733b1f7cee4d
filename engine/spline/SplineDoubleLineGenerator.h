#pragma once

#include "engine/math/Vector3.h"
#include "engine/spline/SplineMeshGenerator.h"

namespace Engine {

// Two parallel painted lines along the spline, `Gap()` apart, each `Width()`
// wide, centred on the offset: road markings.
class SplineDoubleLineGenerator : public SplineMeshGenerator {
public:
    SplineDoubleLineGenerator();

    // Metres across each line at width factor 1.
    float Width() const { return _width; }
    void SetWidth(float metres) { _width = metres; }
    // Metres of bare road between the two lines' inner edges (0: they touch).
    float Gap() const { return _gap; }
    void SetGap(float metres) { _gap = metres < 0.0f ? 0.0f : metres; }
    // x: the pair's centre to the right of the spline (scales with the width
    // factor); y: along up; z: along the direction of travel. Metres.
    Vector3 Offset() const { return _offset; }
    void SetOffset(Vector3 offset) { _offset = offset; }

protected:
    void Build(SplineMeshBuffer& out) override;

private:
    float _width = 0.15f;
    float _gap = 0.15f;
    Vector3 _offset{0.0f, 0.0f, 0.0f};
};

} // namespace Engine
