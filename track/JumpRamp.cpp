/*
 * Fits a ramp to its road: each rebuild looks the road up afresh, moves the ramp's object onto it,
 * then derives mesh, paint, collider and boost trigger from cross-sections sampled there. Sections
 * are expressed in the object's own space, so placing has to come before anything that samples
 * them. Enabling subscribes to the road's rebuild event and disabling drops that subscription. The
 * two mesh objects are kept between rebuilds and refilled.
 */
#include "track/JumpRamp.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/JumpRampColliderBuilder.h"
#include "track/JumpRampMeshBuilder.h"
#include "track/TrackPartRoadMesh.h"

namespace CodeBase::Logic::Track {

using Engine::Vector3;

namespace {

constexpr double PartStart = 0.0; // the spline parameter Distance is travelled from

} // namespace

// Stores the trigger without touching it; size and active state follow at the next Rebuild.
void JumpRamp::SetBoostTrigger(Engine::BoxCollider* trigger)
{
    _boostTrigger = Engine::MakeHandle(trigger);
}

void JumpRamp::OnEnable()
{
    FollowRoad();
    Rebuild();
}

void JumpRamp::Start()
{
    // The road width track assembly imposed after instantiation does not
    // rebuild the spline: this rebuild picks it up.
    Rebuild();
}

void JumpRamp::OnDisable()
{
    ForgetRoad();
}

void JumpRamp::FollowRoad()
{
    if (!FindRoad())
        return;
    Engine::Handle<JumpRamp> self = Engine::MakeHandle(this);
    // The callback holds a handle instead of a bare this and checks it on each event, so a road
    // that rebuilds after the ramp is gone or inactive leaves it alone.
    _roadRebuilt = _road.Get()->Rebuilt.Subscribe([self] {
        if (JumpRamp* ramp = self.Get(); ramp && ramp->IsActiveAndEnabled())
            ramp->Rebuild();
    });
}

void JumpRamp::ForgetRoad()
{
    _roadRebuilt.Reset();
}

bool JumpRamp::FindRoad()
{
    const TrackPartRoadMesh* roadMesh = GetObject()->GetComponentInParent<TrackPartRoadMesh>(true);
    const Engine::SplineBlockGenerator* surface = roadMesh ? roadMesh->Surface() : nullptr;
    Engine::Spline* spline = surface ? surface->GetSpline() : nullptr;
    if (!spline)
        return false;
    _road = Engine::MakeHandle(spline);
    _roadWidth = roadMesh->Width();
    // Converted anew on each lookup, because a rebuilt spline can map the same metres to another
    // parameter.
    _startPercent = spline->Travel(PartStart, _settings.Distance);
    return true;
}

void JumpRamp::Rebuild()
{
    if (!FindRoad())
        return;
    Place();
    const float deckLength = BuildMesh();
    Paint(deckLength);
    BuildCollider();
    ArrangeBoost();
}

void JumpRamp::Place()
{
    const Engine::SplineSample sample = _road.Get()->Evaluate(_startPercent);
    GetObject()->GetTransform().SetPositionAndRotation(
        sample.position, Engine::Quaternion::LookRotation(sample.forward, sample.up));
}

Engine::SplineSample JumpRamp::SampleAt(float distance) const
{
    const Engine::Spline* road = _road.Get();
    if (!road)
        return {};
    // Following the curve travels each distance along the spline. Otherwise only the position
    // moves, along the start's forward, while up, right and size stay those of the start line.
    if (_settings.FollowCurve)
        return road->Evaluate(road->Travel(_startPercent, distance));
    Engine::SplineSample sample = road->Evaluate(_startPercent);
    sample.position = sample.position + sample.forward * distance;
    return sample;
}

RampSection JumpRamp::SectionAt(float distance) const
{
    const Engine::SplineSample s = SampleAt(distance);
    const float half = _roadWidth * s.size * 0.5f;
    // Span fractions become signed metres from the road's middle: a 10 m road at size 1 with Span
    // 0.25..1 gives half = 5, l = 10 * 0.25 - 5 = -2.5 and r = 5.
    const float l = 2.0f * half * std::clamp(_settings.Span.x, 0.0f, 1.0f) - half;
    const float r = 2.0f * half * std::clamp(_settings.Span.y, 0.0f, 1.0f) - half;
    const Engine::Transform& space = GetObject()->GetTransform();
    return RampSection{space.InverseTransformPoint(s.position + s.right * l),
        space.InverseTransformPoint(s.position + s.right * r), space.InverseTransformDirection(s.up)};
}

JumpRampShape JumpRamp::Shape() const
{
    return JumpRampShape(_settings.Length, _settings.Height, _settings.Profile, _settings.Segments, _settings.LipDepth);
}

// Refilling an existing mesh instead of replacing it lets holders of the pointer see the new
// shape.
Engine::MeshPtr JumpRamp::MeshOrNew(const Engine::MeshPtr& mesh, const char* name)
{
    return mesh ? mesh : std::make_shared<Engine::Mesh>(name);
}

float JumpRamp::BuildMesh()
{
    _mesh = MeshOrNew(_mesh, MeshName);
    JumpRampMeshBuilder builder(Shape(), _settings.Frame, _settings.Markings, [this](float d) { return SectionAt(d); });
    builder.Build(*_mesh);
    if (auto* filter = GetObject()->GetComponent<Engine::MeshFilter>())
        filter->SetSharedMesh(_mesh);
    _deckLength = builder.DeckLength();
    return _deckLength;
}

void JumpRamp::Paint(float deckLength)
{
    auto* renderer = GetObject()->GetComponent<Engine::MeshRenderer>();
    if (!renderer)
        return;
    Engine::MaterialPropertyBlock block;
    // Reading the current block first keeps slot 0 properties that the markings do not write.
    renderer->GetPropertyBlock(block, 0);
    _settings.Markings.WriteTo(block, deckLength);
    renderer->SetPropertyBlock(block, 0);
    renderer->SetPropertyBlock(Engine::MaterialPropertyBlock(), 1); // the frame keeps its material's look
}

void JumpRamp::BuildCollider()
{
    _colliderMesh = MeshOrNew(_colliderMesh, ColliderMeshName);
    JumpRampColliderBuilder(Shape(), [this](float d) { return SectionAt(d); }).Build(*_colliderMesh);
    if (auto* collider = GetObject()->GetComponent<Engine::MeshCollider>()) {
        // Clear first so the shape is cooked again even for the same mesh object.
        collider->SetSharedMesh(nullptr);
        collider->SetSharedMesh(_colliderMesh);
    }
}

void JumpRamp::ArrangeBoost()
{
    Engine::BoxCollider* trigger = _boostTrigger.Get();
    if (!trigger)
        return;
    const RampSection s = SectionAt(0.0f);
    trigger->GetObject()->SetActive(_settings.Boost);
    trigger->SetSize(Vector3((s.Right - s.Left).Magnitude(), BoostHeight, BoostDepth));
    // Lifts the centre by half the box's size, so the trigger spans 0 to 3 m above the start line
    // and 0 to 1.5 m past it. These are the ramp's local numbers, so the trigger's object has to
    // share the ramp's frame.
    trigger->SetCenter((s.Left + s.Right) * 0.5f + Vector3(0.0f, BoostHeight * 0.5f, BoostDepth * 0.5f));
}

void JumpRamp::ReleaseMeshes()
{
    _mesh.reset();
    _colliderMesh.reset();
}

} // namespace CodeBase::Logic::Track
