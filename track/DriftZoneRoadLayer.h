#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// Replaces a drift zone's strip by a mesh that lies on the part's faceted
// road surface itself, lifted a few centimetres, so the strip neither sinks
// into the road nor floats above it on bends and slopes. Built from the road
// surface's own blocks (the TrackPartRoadMesh above the strip); without one,
// or on an empty road, the generator's strip stays.
class DriftZoneRoadLayer : public Engine::Component {
public:
    static constexpr const char* MeshName = "DriftZoneRoadLayer";
    static constexpr float MinLift = 0.0f;
    static constexpr float MinSliceLength = 0.1f;

    // How high the zone lies above the road, keep it lower than the curbs (metres).
    void SetLift(float metres) { _lift = metres < MinLift ? MinLift : metres; }
    float Lift() const { return _lift; }
    // Metres along the road per mesh slice, shorter keeps the fill edge straight on bends.
    void SetSliceLength(float metres) { _sliceLength = metres < MinSliceLength ? MinSliceLength : metres; }
    float SliceLength() const { return _sliceLength; }

    // Builds the mesh over the spline range begin..end and makes it the mesh
    // the object draws; false (and nothing built) without a road to lie on.
    bool Build(double begin, double end, float roadWidth);
    const Engine::MeshPtr& Mesh() const { return _mesh; }

private:
    float _lift = 0.03f;
    float _sliceLength = 1.0f;
    Engine::MeshPtr _mesh;
};

} // namespace CodeBase::Logic::Track
