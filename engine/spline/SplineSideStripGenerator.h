#pragma once

#include "engine/math/Vector3.h"
#include "engine/spline/SplineMeshGenerator.h"

namespace Engine {

// A strip along the spline cut into several slices across, so that a banked
// or twisting road's collision surface has vertices inside its width as well
// as at its sides. How finely it follows the spline lengthwise is the
// generator's SampleResolution().
class SplineSideStripGenerator : public SplineMeshGenerator {
public:
    SplineSideStripGenerator();

    // Metres from side to side at width factor 1 (the strip follows the factor).
    float Width() const { return _width; }
    void SetWidth(float metres) { _width = metres; }
    // Quads across; values below 1 count as 1.
    int Slices() const { return _slices; }
    void SetSlices(int slices) { _slices = slices < 1 ? 1 : slices; }
    // x: to the right (scales with the width factor); y: along up; z: along
    // the direction of travel. Metres.
    Vector3 Offset() const { return _offset; }
    void SetOffset(Vector3 offset) { _offset = offset; }

protected:
    void Build(SplineMeshBuffer& out) override;

private:
    float _width = 1.0f;
    int _slices = 1;
    Vector3 _offset{0.0f, 0.0f, 0.0f};
};

} // namespace Engine
