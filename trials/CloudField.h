#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/FrustumPlanes.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "trials/SpriteCloudStyle.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Logic::Trials {

// A sheet of billboard clouds under a sky track that drifts with the wind and
// repeats every AreaSize metres around the camera. Its clouds come from a
// fixed seed and are made once, when the component is created, so every stage
// of a trial shows the same field.
class CloudField : public Engine::Component {
public:
    struct Settings {
        SpriteCloudStyle Style;
        int Count = 150;
        float AreaSize = 1800.0f; // metres, side of the repeating tile
        float MinDepth = 15.0f; // metres of a cloud's top below the field's origin
        float MaxDepth = 260.0f;
        float MinScale = 40.0f;
        float MaxScale = 120.0f;
        float MinHeightScale = 0.8f;
        float MaxHeightScale = 1.15f;
        Engine::Vector2 Wind{4.0f, 1.5f}; // metres per second along x and z
        int Seed = 7;
    };
    static constexpr float FadeStartShare = 0.7f;
    static constexpr float FadeEndShare = 0.95f;

    CloudField(Settings settings, Engine::MaterialPtr material);
    ~CloudField() override;

    void Avoid(const PillarObstacles& obstacles);
    void Cull(const Engine::FrustumPlanes& frustum, const Engine::Vector3& cameraPosition);

    const Settings& GetSettings() const { return _settings; }
    // Null before Awake and after the component is destroyed.
    CloudLayer* Layer() const { return _layer.get(); }
    Engine::Vector2 Drift() const { return _drift; }
    // Moves the clouds with the wind by `seconds` (the frame's time in Update).
    void Advance(float seconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Settings _settings;
    Engine::MaterialPtr _material;
    std::unique_ptr<CloudLayer> _layer;
    Engine::Vector2 _drift{0.0f, 0.0f};
};

} // namespace CodeBase::Logic::Trials
