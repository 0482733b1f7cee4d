#pragma once

#include "engine/spline/SplineMeshGenerator.h"

namespace Engine {

// Fills the shape a closed spline outlines: grounds, plazas, water. The
// outline is the clipped samples (the stretch is closed back to its start),
// triangulated by ear clipping on the plane across the shape's average up, so
// concave outlines fill correctly; the points keep their own heights. The
// face points along that up. Texture coordinates are planar: metres along two
// axes of that plane, times UvScale() plus UvOffset().
class SplineSurfaceGenerator : public SplineMeshGenerator {
public:
    SplineSurfaceGenerator();

    // Metres the surface is raised along the shape's up.
    float Lift() const { return _lift; }
    void SetLift(float metres) { _lift = metres; }
    // 0: a single face. Above 0: a slab that deep, with walls and a bottom.
    float Depth() const { return _depth; }
    void SetDepth(float metres) { _depth = metres < 0.0f ? 0.0f : metres; }

protected:
    void Build(SplineMeshBuffer& out) override;

private:
    float _lift = 0.0f;
    float _depth = 0.0f;
};

} // namespace Engine
