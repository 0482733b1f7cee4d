#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "track/TrackFwd.h"
#include "trials/ReliefMap.h"

namespace CodeBase::Logic::Trials {

// The ground far below a sky track, rebuilt for every track: one mesh, fine
// over the track's footprint plus a margin, then rings each Growth times wider
// than the last out to Extent beyond it (about 6 km with the defaults). The
// vertex colour carries the kinds' weights (suburb, farms, hills) and, in
// alpha, the height shade. The ground object lives under the track's
// container and goes with the track.
class ReliefGround : public Engine::Component {
public:
    struct Settings {
        ReliefMap Map;
        float Depth = 350.0f; // metres below the finish line's height
        float Spacing = 60.0f; // grid step over the footprint
        float Margin = 1000.0f;
        float Extent = 5000.0f;
        float Growth = 1.2f;
    };
    static constexpr const char* GroundName = "ReliefGround";
    static constexpr float SampleStep = 40.0f;

    ReliefGround(Settings settings, Engine::MaterialPtr material);

    void Build(const Track::RaceTrack& track);
    void Clear();

    // The grid's values along one axis for a footprint min..max: the rings
    // beyond the start (farthest first), the evenly spaced core, the rings
    // beyond the end (nearest first).
    std::vector<float> BuildAxis(float min, float max) const;

    Engine::Object* Ground() const { return _ground.Get(); }
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return _mesh; }
    const Settings& GetSettings() const { return _settings; }

    void OnDestroy() override { Clear(); }

private:
    Settings _settings;
    Engine::MaterialPtr _material;
    Engine::Handle<Engine::Object> _ground;
    std::shared_ptr<Engine::Mesh> _mesh;
};

// Builds the ground mesh row by row (rows along z, columns along x), in the
// container's local space.
class ReliefMeshBuilder {
public:
    static constexpr const char* MeshName = "Relief";

    explicit ReliefMeshBuilder(const ReliefMap& map);
    std::shared_ptr<Engine::Mesh> Build(const std::vector<float>& columns, const std::vector<float>& rows, float level,
        const Engine::Transform& space);

private:
    const ReliefMap& _map;
};

} // namespace CodeBase::Logic::Trials
