#pragma once

#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// An extra piece of road laid along a spline of its own (a spur, a bridge
// deck): a block-channel mesh of a middle lane and two kerb strips, and a
// side-strip collision surface. When created it builds both once, hands the
// strip's mesh to its mesh collider and drops the generators. The authoring
// steps (UpdateMesh, UpdatePath, SyncColliderRange) set the generators up.
class SplineRoad : public Engine::Component {
public:
    static constexpr float DefaultWidth = 20.0f;
    static constexpr float ColliderResolution = 1.0f;
    static constexpr int ColliderSegments = 7;
    static constexpr int MeshSegments = 30;
    static constexpr float KerbWidth = 1.0f; // metres, each side
    static constexpr float SurfaceDrop = -0.6f; // metres the blocks' middle sits below the spline

    explicit SplineRoad(float width = DefaultWidth)
        : _width(width)
    {
    }

    void Awake() override { Initialize(); }
    void Initialize();

    // Channel 0: the lane (width - 2 across); channels 1 and 2: kerbs 1 m wide at each edge.
    void UpdateMesh();
    void UpdatePath();
    void SyncColliderRange();
    void UpdateCollider();
    void RebuildSurface();

private:
    float _width;
};

} // namespace CodeBase::Logic::Track
