#pragma once

#include <memory>

#include "engine/render/FrustumPlanes.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "track/TrackFwd.h"
#include "trials/SpriteCloudStyle.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Logic::Trials {

// A ring of large clouds around a sky track, kept clear of the road: placed in
// a disk around the track's middle, each at the first of its attempts that
// stays Clearance + its scale away from every track sample (a cloud without
// such a spot is left out). Rebuilt for every track, under the track's
// container, so the clouds go with the track.
class DistantClouds : public Engine::Component {
public:
    struct Settings {
        SpriteCloudStyle Style;
        int Count = 60;
        float Clearance = 250.0f;
        float Radius = 3000.0f;
        float MinHeight = -60.0f; // from the finish line's height
        float MaxHeight = 60.0f;
        float MinScale = 150.0f;
        float MaxScale = 350.0f;
        float MinHeightScale = 0.8f;
        float MaxHeightScale = 1.1f;
        float FadeStart = 3200.0f;
        float FadeEnd = 4500.0f;
        int Seed = 21;
    };
    static constexpr float SampleStep = 40.0f;
    static constexpr int AttemptsPerCloud = 20;

    DistantClouds(Settings settings, Engine::MaterialPtr material);
    ~DistantClouds() override;

    void Build(const Track::RaceTrack& track);
    void Clear();
    // Both do nothing before the first build.
    void Avoid(const PillarObstacles& obstacles);
    void Cull(const Engine::FrustumPlanes& frustum, const Engine::Vector3& cameraPosition);

    const Settings& GetSettings() const { return _settings; }
    CloudLayer* Layer() const { return _layer.get(); }

    void OnDestroy() override { Clear(); }

private:
    Settings _settings;
    Engine::MaterialPtr _material;
    std::unique_ptr<CloudLayer> _layer;
};

} // namespace CodeBase::Logic::Trials
