#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Logic::Track {

// A wall along one edge of the road: a block-channel mesh on this object and
// a collision strip (path-strip generator) on a child, both on the part's
// road spline. Construct pushes them to the road's edge on the side the
// strip's authored offset points to (0 counts as right): the strip 0.8 m and
// the wall 0.4 m inside the edge, then rebuilds both.
class TrackSplineBorder : public Engine::Component {
public:
    static constexpr float ColliderInset = 0.8f; // metres inside the road edge
    static constexpr float MeshInset = 0.4f;

    explicit TrackSplineBorder(bool useOffset = true)
        : _useOffset(useOffset)
    {
    }

    // For every active border below `part`: Construct(roadWidth) when the
    // level wants borders, otherwise destroy the border's object.
    static void UpdateAll(Engine::Object& part, float roadWidth, bool required);

    void Construct(float roadWidth);
    void Rebuild();
    float SideSign() const { return _sideSign; }

private:
    bool _useOffset;
    float _sideSign = 1.0f;
};

} // namespace CodeBase::Logic::Track
