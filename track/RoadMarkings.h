#pragma once

#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// Painted lines along the road (double line generators on this object's
// children): when created they are built once and their generators dropped,
// keeping the line meshes. UpdateLinesSize lays the lines alternately at
// the road's right and left edge: offsets (+w/2, up, 0), (-w/2, up, 0), ...
class RoadMarkings : public Engine::Component {
public:
    // Metres above the road's top face: just enough to draw over it.
    static constexpr float VerticalOffset = 0.02f;

    explicit RoadMarkings(float width = 19.0f, float lineWidth = 0.33f)
        : _width(width)
        , _lineWidth(lineWidth)
    {
    }

    void Awake() override { Initialize(); }
    // Builds every line and drops the generators (nothing left to do afterwards).
    void Initialize();
    void RebuildLines();
    void UpdateLinesSize();

private:
    float _width;
    float _lineWidth;
};

} // namespace CodeBase::Logic::Track
