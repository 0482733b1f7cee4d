#pragma once

#include "engine/base/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineSample.h"
#include "track/JumpRampShape.h"
#include "track/RampLook.h"

namespace CodeBase::Logic::Track {

// The authored numbers of a jump ramp (metres unless named otherwise).
struct JumpRampSettings {
    static constexpr float MinLength = 2.0f;
    static constexpr float MinHeight = 0.2f;
    static constexpr int MinSegments = 4;
    static constexpr int MaxSegments = 64;

    float Distance = 100.0f; // along the road spline to the ramp's start line
    // Left and right edge as fractions of the road width (0 = left edge), each clamped to 0..1.
    Engine::Vector2 Span{0.0f, 1.0f};
    bool FollowCurve = true; // false: straight along the road direction at the start
    float Length = 12.0f;
    float Height = 2.0f; // what profile value 1 stands for
    Engine::AnimationCurve Profile = JumpRampShape::DefaultProfile(); // height share over distance share
    int Segments = 16; // deck intervals before the lip
    float LipDepth = 0.8f;
    RampMarkings Markings;
    RampFrame Frame;
    bool Boost = false; // the boost trigger is active
};

// A procedural kicker on a part's road. It sits below the part's
// TrackPartRoadMesh, places itself Distance metres along the road spline and
// builds, in its own local space (+z along the road, +y the road's up, +x
// right): the render mesh (deck material in slot 0, frame material in slot
// 1), the collision mesh of its MeshCollider and the size of its boost
// trigger (tag "ramp_boost"; may be absent). It builds when enabled, every
// time the road spline is rebuilt (placing the part rebuilds it) and once
// more when it starts, after track assembly has set the final road width.
// A rebuild that cannot find its road changes nothing.
class JumpRamp : public Engine::Component {
public:
    static constexpr const char* MeshName = "JumpRamp";
    static constexpr const char* ColliderMeshName = "JumpRampCollider";
    static constexpr float BoostHeight = 3.0f;
    static constexpr float BoostDepth = 1.5f;

    JumpRamp() = default;
    explicit JumpRamp(JumpRampSettings settings)
        : _settings(std::move(settings))
    {
    }

    const JumpRampSettings& Settings() const { return _settings; }
    void SetBoostTrigger(Engine::BoxCollider* trigger);

    void Rebuild();
    JumpRampShape Shape() const;
    // The cross-section at a distance from the start line, in local space.
    RampSection SectionAt(float distance) const;
    Engine::SplineSample SampleAt(float distance) const;

    const Engine::MeshPtr& RenderMesh() const { return _mesh; }
    const Engine::MeshPtr& ColliderMesh() const { return _colliderMesh; }
    float DeckLength() const { return _deckLength; }
    void ReleaseMeshes();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override { ReleaseMeshes(); }

private:
    bool FindRoad();
    void FollowRoad();
    void ForgetRoad();
    void Place();
    float BuildMesh();
    void Paint(float deckLength);
    void BuildCollider();
    void ArrangeBoost();
    static Engine::MeshPtr MeshOrNew(const Engine::MeshPtr& mesh, const char* name);

    JumpRampSettings _settings;
    Engine::Handle<Engine::BoxCollider> _boostTrigger;
    Engine::MeshPtr _mesh;
    Engine::MeshPtr _colliderMesh;
    Engine::Handle<Engine::Spline> _road;
    Engine::Subscription _roadRebuilt;
    float _roadWidth = 0.0f;
    double _startPercent = 0.0;
    float _deckLength = 0.0f;
};

} // namespace CodeBase::Logic::Track
