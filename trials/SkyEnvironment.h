#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/ILocationEnvironment.h"
#include "trials/CloudField.h"
#include "trials/DistantClouds.h"
#include "trials/PillarAppearance.h"
#include "trials/ReliefGround.h"

namespace CodeBase::Logic::Trials {

// The scenery of trial tracks, which float in the sky: a dome of sky, sheets
// of drifting clouds below the road that repeat around the camera, a ring of
// distant clouds around the track and a relief ground far below.
//
//   created:     finds the main camera; while enabled, listens before every
//                camera culls and culls and sorts the clouds for the main one
//   Initialize:  base height = the lowest point of the track path (every 10 m);
//                no depth texture; the road parts get their pillars, then the
//                distant clouds and the grounds are built for the track; the
//                clouds part around the pillars (at most 64);
//                the scenery follows the camera once
//   every frame: after the updates, moves to (camera x, base height, camera z)
class SkyEnvironment : public Engine::Component, public Track::ILocationEnvironment {
public:
    static constexpr float HeightStep = 10.0f;
    // Far enough for the distant clouds to fade out and the ground to reach
    // the haze, whatever the race cameras' lenses say.
    static constexpr float ViewDistance = 6500.0f;

    // `pillars` may be null: a sky without road pillars.
    SkyEnvironment(std::vector<CloudField*> clouds, DistantClouds* distantClouds, std::vector<ReliefGround*> grounds,
        PillarAppearance* pillars = nullptr);

    void Initialize(const Track::RaceTrack& track, int level, const Track::EnvironmentCars& cars) override;
    void Cleanup() override { }
    Engine::Object* EnvironmentObject() override { return GetObject(); }

    float BaseHeight() const { return _baseHeight; }
    // Culls and sorts every layer for a camera at `viewProjection` / `position`.
    void CullClouds(const Engine::Matrix4x4& viewProjection, const Engine::Vector3& position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FollowCamera();

    std::vector<Engine::Handle<CloudField>> _clouds;
    Engine::Handle<DistantClouds> _distantClouds;
    std::vector<Engine::Handle<ReliefGround>> _grounds;
    Engine::Handle<PillarAppearance> _pillars;
    Engine::Handle<Engine::Camera> _mainCamera;
    float _baseHeight = 0.0f;
    int _cullToken = 0;
};

} // namespace CodeBase::Logic::Trials
