#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetsFwd.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Template.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineCurve.h"
#include "track/TrackFwd.h"
#include "track/TrackPartData.h"

namespace CodeBase::Logic::Track {

// A track part as an instantiable template, built from its TrackPartData.
// One instance is the tree
//
//   <Name>                 placement (StartPart / RacePart / FinishPart), PartPath,
//                          TrackPartRoadMesh, StartPartRoadCollider or RacePartRoadCollider
//     Road                 Spline, SplineBlockGenerator (the surface), MeshFilter,
//                          MeshRenderer, RoadGaps (when the part has gaps)
//     Path                 start parts with a gate: Spline, the road from the gate on,
//                          which the part's path and waypoints follow (the grid
//                          behind the gate is not track to be driven)
//     <spline name>        one per authored spline: Spline, with one child per layer
//                          (SplineBlockGenerator, MeshFilter, MeshRenderer,
//                          PartSurfaceLayer, and a MeshCollider when solid)
//     RoadCollider         start parts: SplinePathGenerator, MeshFilter, MeshCollider
//     RaceGate             RaceGate, with its child Line (the bar across the road)
//     Waypoints            PartWaypoints, with Point 1 .. Point n
//     Objects              the embedded engine templates, each under a holder named
//                          as authored, placed on the road or in the part
//     <volume name>        one per authored volume: BoxCollider (a trigger unless
//                          authored solid) and PartVolume, tagged as authored
//     ...                  whatever the feature builders add
//
// made at the container's origin: the road starts at the part's origin
// heading +Z. Collision surfaces carry the road's tag on the "Road" layer.
// Materials and the collision-piece template are shared by every instance.
class TrackPartTemplate final : public Engine::Template {
public:
    // features may be null (no feature slot is built); it must outlive the
    // template. templates reads the part's embedded objects (null: they are
    // left out, with a log line); it must outlive the template too. Throws
    // Engine::AssetError for an embedded object that is not a template tree.
    TrackPartTemplate(std::string path, TrackPartData data, const TrackPartFeatures* features = nullptr,
        Engine::TemplateLibrary* templates = nullptr);
    ~TrackPartTemplate() override;

    const std::string& Path() const override { return _path; }
    std::vector<Engine::Object*> Build(Engine::World& world, Engine::Object* parent) const override;

    const TrackPartData& Data() const { return _data; }
    // The road's centre line in the part's own space (empty without a road).
    const Engine::SplineCurve& LocalRoad() const { return _localRoad; }
    // Metres along the road (0 without a road).
    float RoadLength() const { return _roadLength; }
    // The part's path in the part's own space: the road, or on a start part
    // with a gate the road from the gate on.
    const Engine::SplineCurve& LocalPath() const { return _localPath; }
    // The road's control point nearest to a distance along the road (for the
    // coin builder, which counts in points); -1 without a road.
    int RoadPointAt(float metres) const;
    // A mesh that every instance lays out alike while it still stands where
    // it is made, at the world origin (the roadside models at the part's own
    // width): built by `build` for the first instance and shared by the ones
    // after. `key` names what was built (a null mesh is kept as well).
    Engine::MeshPtr MeshMadeAtOrigin(const std::string& key, const std::function<Engine::MeshPtr()>& build) const;
    // At the world origin, unturned and unscaled: where the instances lay
    // out alike.
    static bool StandsAtOrigin(const Engine::Transform& transform);
    // Where every copy's curbs find the meshes laid for the copies before.
    const std::shared_ptr<CurbMeshStore>& CurbMeshes() const { return _curbMeshes; }

private:
    struct BuiltRoad;
    void BuildRoad(Engine::World& world, Engine::Object& root, BuiltRoad& built) const;
    void BuildGate(Engine::World& world, Engine::Object& root) const;
    void BuildWaypoints(Engine::World& world, Engine::Object& root) const;
    void BuildVolumes(Engine::World& world, Engine::Object& root) const;
    void BuildObjects(Engine::World& world, Engine::Object& root) const;
    void BuildSplines(Engine::World& world, Engine::Object& root, std::map<std::string, Engine::Spline*>& built) const;
    std::vector<Engine::SplinePoint> RoadPointsBetween(float from, float to) const;

    std::string _path;
    TrackPartData _data;
    const TrackPartFeatures* _features;
    std::vector<Engine::SplinePoint> _points;
    Engine::SplineCurve _localRoad;
    float _roadLength = 0.0f;
    std::vector<Engine::SplinePoint> _pathPoints; // empty: the path is the road
    Engine::SplineCurve _localPath;
    float _pathLength = 0.0f;
    std::vector<std::vector<Engine::SplinePoint>> _splinePoints; // per authored spline
    std::vector<double> _splineLengths; // per authored spline, metres at its own points (0 without layers)
    std::map<std::string, Engine::MaterialPtr> _materials;
    std::map<float, Engine::MeshPtr> _dashBlocks; // by dash share
    std::vector<std::shared_ptr<const Engine::Template>> _objects; // per embedded object
    Engine::MaterialPtr _roadMaterial;
    Engine::MaterialPtr _gateMaterial;
    Engine::MeshPtr _gateMesh;
    std::shared_ptr<const Engine::Template> _colliderPiece;
    mutable std::map<std::string, Engine::MeshPtr> _madeAtOrigin;
    std::shared_ptr<LayerMeshStore> _layerMeshes; // shared with the layers of every copy
    std::shared_ptr<CurbMeshStore> _curbMeshes; // and with their curbs
    std::shared_ptr<LayerMeshStore> _roadMeshes; // and their road surfaces
};

} // namespace CodeBase::Logic::Track
