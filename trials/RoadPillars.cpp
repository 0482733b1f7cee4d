/*
 * Turns planned pillar placements into one mesh, a matching obstacle list and a renderer setup.
 * Build makes a fresh planner from the parent road, drops the placements that IsClearOfOtherParts
 * rejects, feeds the rest to the mesh builder and lets Paint set the look. Whether a track
 * material is set decides both the rejection test and the look, so Construct stores it before
 * building.
 */
#include "trials/RoadPillars.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "track/RoadLine.h"
#include "track/TrackPartRoadMesh.h"
#include "trials/PillarMeshBuilder.h"

namespace CodeBase::Logic::Trials {

namespace {

// Starts at the object itself, so the root counts as within itself.
bool IsWithin(const Engine::Object& object, const Engine::Object& root)
{
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        if (&t->GetObject() == &root)
            return true;
    return false;
}

} // namespace

RoadPillars::RoadPillars(PillarStyle style, bool manualPlacement, std::vector<PillarSpot> spots)
    : _style(style)
    , _manualPlacement(manualPlacement)
    , _spots(std::move(spots))
{
}

// Made anew on each call, so it follows the road as it is now. Empty without a parent road, a
// surface or a centre line; the callers turn that into 0 or an empty list.
std::optional<PillarPlanner> RoadPillars::MakePlanner() const
{
    const auto* road = GetComponentInParent<Track::TrackPartRoadMesh>();
    if (road == nullptr || road->Surface() == nullptr)
        return std::nullopt;
    Track::RoadLine line(*road->Surface());
    if (line.IsEmpty())
        return std::nullopt;
    return PillarPlanner(RoadSurface(std::move(line)), road->Width(), _style);
}

float RoadPillars::RoadLength() const
{
    const auto planner = MakePlanner();
    return planner ? planner->Road().Length() : 0.0f;
}

std::vector<PillarPlacement> RoadPillars::AutoPlacements() const
{
    const auto planner = MakePlanner();
    return planner ? planner->Auto() : std::vector<PillarPlacement>{};
}

std::vector<PillarPlacement> RoadPillars::Placements() const
{
    const auto planner = MakePlanner();
    if (!planner)
        return {};
    if (!_manualPlacement)
        return planner->Auto();
    std::vector<PillarPlacement> placed;
    for (const PillarSpot& spot : _spots)
        placed.push_back(planner->Place(spot));
    return placed;
}

bool RoadPillars::HasGeometry() const
{
    return _mesh && !_mesh->vertices.empty();
}

bool RoadPillars::IsClearOfOtherParts(const PillarPlacement& p) const
{
    if (!IsOnTrack())
        return true;
    const auto* road = GetComponentInParent<Track::TrackPartRoadMesh>();
    const PillarShape& shape = _style.Shape;
    // The box's z runs along p.Along, and the clearance widens it in x and z. Its top face lies
    // one clearance below the pillar's top: with a top at y = 50, a clearance of 1 and a length of
    // 100, the centre is at -1 and the box spans 49 to -51.
    const Engine::Vector3 half{_style.Clearance + shape.Thickness * 0.5f, shape.Length * 0.5f,
        _style.Clearance + shape.HalfLength(p.Kind)};
    const Engine::Vector3 centre = p.Top() - Engine::Vector3::Up() * (_style.Clearance + shape.Length * 0.5f);
    const Engine::Quaternion turn = Engine::Quaternion::LookRotation(p.Along, Engine::Vector3::Up());
    const auto colliders = Engine::PhysicsWorld::Get(GetWorld()).OverlapBox(
        centre, half, turn, _style.RoadMask, Engine::QueryTriggerInteraction::Ignore);
    // Hits on this part's own road are ignored, since the pillar stands right under it. Without a
    // road, any hit counts as another part.
    for (const Engine::Collider* collider : colliders)
        if (road == nullptr || !IsWithin(*collider->GetObject(), *road->GetObject()))
            return false;
    return true;
}

void RoadPillars::Construct(Engine::MaterialPtr trackMaterial)
{
    _trackMaterial = std::move(trackMaterial);
    Build();
}

void RoadPillars::Build()
{
    const std::optional<PillarPlanner> planner = MakePlanner();
    _obstacles.clear();
    // The mesh object is kept across rebuilds, so whoever holds it from GetMesh sees the new
    // shape.
    if (!_mesh)
        _mesh = std::make_shared<Engine::Mesh>(MeshName);
    if (planner) {
        PillarMeshBuilder builder(_style.Shape, planner->Road(), _style.TopInset, GetObject()->GetTransform());
        for (const PillarPlacement& placement : Placements()) {
            if (!IsClearOfOtherParts(placement))
                continue;
            // A dropped pillar gets neither geometry nor an obstacle, which keeps the two in step.
            builder.Add(placement);
            _obstacles.push_back(_style.Shape.ObstacleOf(placement));
        }
        builder.Fill(*_mesh);
    } else {
        _mesh->Clear();
    }
    Paint(planner);
}

void RoadPillars::Paint(const std::optional<PillarPlanner>& planner)
{
    Engine::Object& self = *GetObject();
    auto* filter = self.GetComponent<Engine::MeshFilter>();
    if (filter == nullptr)
        filter = &self.AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(_mesh);
    auto* renderer = self.GetComponent<Engine::MeshRenderer>();
    // The fallback material is made only along with a new renderer; off the track, a renderer that
    // is already there keeps its own.
    if (renderer == nullptr)
        renderer = &self.AddComponent<Engine::MeshRenderer>(
            _trackMaterial ? _trackMaterial
                           : std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Pillar"), "Road Pillars"));
    if (IsOnTrack()) {
        renderer->SetSharedMaterial(_trackMaterial);
        // The empty block replaces one left by an earlier build off the track, with its
        // _TrackHeight.
        renderer->SetPropertyBlock(Engine::MaterialPropertyBlock{});
        return;
    }
    Engine::MaterialPropertyBlock block;
    // The first sample is the road's start, so its height stands for the whole part.
    if (planner && !planner->Road().Samples().empty())
        block.SetFloat("_TrackHeight", planner->Road().Samples().front().Position.y);
    renderer->SetPropertyBlock(block);
}

} // namespace CodeBase::Logic::Trials
