#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderFwd.h"
#include "engine/scene/Component.h"
#include "track/TrackFwd.h"
#include "trials/PillarPlanner.h"
#include "trials/PillarTypes.h"

namespace CodeBase::Logic::Trials {

// The pillars under one part's road (the TrackPartRoadMesh among this
// object's parents): planned automatically or from hand-placed spots, built
// into one mesh on this object, one obstacle per pillar for the clouds. On a
// trial track (given a track material) a pillar whose box reaches into
// another part's road is dropped, and the renderer takes the track material.
class RoadPillars : public Engine::Component {
public:
    static constexpr const char* MeshName = "RoadPillars";

    RoadPillars() = default;
    explicit RoadPillars(PillarStyle style, bool manualPlacement = false, std::vector<PillarSpot> spots = {});

    // Plans and builds: the mesh, the obstacles and the renderer's look.
    void Build();
    // Sets the track material, then builds.
    void Construct(Engine::MaterialPtr trackMaterial);

    const std::vector<PillarObstacle>& Obstacles() const { return _obstacles; }
    bool HasGeometry() const;
    bool IsOnTrack() const { return _trackMaterial != nullptr; }
    // The centre line's length (0 without one), and the placements the
    // planner gives (none without a planner).
    float RoadLength() const;
    std::vector<PillarPlacement> AutoPlacements() const;
    std::vector<PillarPlacement> Placements() const;
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return _mesh; }

private:
    std::optional<PillarPlanner> MakePlanner() const;
    bool IsClearOfOtherParts(const PillarPlacement& placement) const;
    void Paint(const std::optional<PillarPlanner>& planner);

    PillarStyle _style;
    bool _manualPlacement = false;
    std::vector<PillarSpot> _spots;
    std::vector<PillarObstacle> _obstacles;
    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::MaterialPtr _trackMaterial;
};

} // namespace CodeBase::Logic::Trials
