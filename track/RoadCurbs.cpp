/*
 * Lays the striped curbs along both edges of a part's road and hands the last stripe colours on to
 * whatever is laid next. Construct remembers the incoming colours and Build picks one of two ways:
 * a part that is only moved takes a mesh from the store shared by its copies, and otherwise the
 * component fills a mesh of its own. Both ways end in Lay, which walks the road's pieces side by
 * side with one builder. The settings are read through Shape, Stripes and Turns, so the two ways
 * build from the same values.
 */
#include "track/RoadCurbs.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/CurbMeshBuilder.h"
#include "track/TrackPartRoadMesh.h"

namespace CodeBase::Logic::Track {

CurbJoin RoadCurbs::ConstructAll(Engine::Object& part, float roadWidth, CurbJoin join)
{
    const std::vector<RoadCurbs*> curbs = part.GetComponentsInChildren<RoadCurbs>();
    if (curbs.empty())
        return CurbJoin::None();
    // The order matters: the colours one component ends with are those the next one starts from.
    for (RoadCurbs* each : curbs)
        join = each->Construct(roadWidth, join);
    return join;
}

CurbJoin RoadCurbs::Construct(float roadWidth, const CurbJoin& join)
{
    _join = join;
    return Build(roadWidth);
}

// Looks up by component first, then by width and incoming colours. A curb's shape and stripe
// settings are not in the key, so an index must stand for equally configured curbs in all copies
// that share the store.
CurbMeshStore::Built CurbMeshStore::For(
    int index, float roadWidth, const CurbJoin& join, const std::function<Built()>& build)
{
    // Without a valid index there is no place to keep the result, so it is built anew on each
    // call.
    if (index < 0)
        return build();
    // Grows up to the index asked for: a first request for 2 makes places 0, 1 and 2, each with
    // its own limit of Kept.
    while (static_cast<std::size_t>(index) >= _curbs.size())
        _curbs.emplace_back(Kept);
    return _curbs[static_cast<std::size_t>(index)].For(Key{roadWidth, join}, build);
}

CurbJoin RoadCurbs::Build(float roadWidth)
{
    Engine::SplineBlockGenerator* surface = Surface();
    if (!surface)
        return CurbJoin::None();
    CurbMeshStore::Built built;
    if (_store && StandsUnturnedOn(*surface)) {
        // The build runs on unplaced samples and a builder without a transform, so the mesh sits
        // at the origin and fits a copy at any position.
        built = _store->For(_storeIndex, roadWidth, _join, [&] {
            const auto [halfThickness, centerOffset] = RoadLine::CubeOf(*surface);
            const RoadLine line(surface->UnplacedSamples(), halfThickness, centerOffset);
            if (line.IsEmpty())
                return CurbMeshStore::Built{};
            CurbMeshBuilder builder(Shape(), Stripes(), Turns(line));
            return Lay(line, builder, roadWidth, std::make_shared<Engine::Mesh>(MeshName));
        });
        // An empty line yields a result without a mesh; returning here leaves the mesh shown so
        // far in place.
        if (!built.mesh)
            return CurbJoin::None();
        _mesh = built.mesh;
        _meshShared = true;
    } else {
        const std::optional<RoadLine> line = CenterLine();
        if (!line)
            return CurbJoin::None();
        // This line follows the placed road, so the builder is given the object's transform,
        // unlike in the shared build.
        CurbMeshBuilder builder(Shape(), Stripes(), Turns(*line), GetObject()->GetTransform());
        if (_meshShared)
            _mesh.reset(); // never built into: other copies show it
        // After the reset above, CurbMesh makes a new mesh and clears the shared flag; otherwise
        // it returns the component's own mesh to be refilled.
        built = Lay(*line, builder, roadWidth, CurbMesh());
    }
    // Without a filter the mesh is built but not shown, and the join is still handed on.
    if (auto* filter = GetObject()->GetComponent<Engine::MeshFilter>())
        filter->SetSharedMesh(built.mesh);
    return built.join;
}

// Needs a surface, which Build has already checked. The sides are coloured independently, each
// from its own half of the stored join, and the mesh is filled once after both are added.
CurbMeshStore::Built RoadCurbs::Lay(
    const RoadLine& line, CurbMeshBuilder& builder, float roadWidth, Engine::MeshPtr into)
{
    const CurbPath path(line, roadWidth, Shape(), _settings.StripeLength);
    const std::vector<RoadPieces> channels = RoadPieces::Of(*Surface());
    CurbMeshStore::Built built{std::move(into), {}};
    built.join.Left = AddSide(builder, path, channels, LeftSide, _join.Left);
    built.join.Right = AddSide(builder, path, channels, RightSide, _join.Right);
    builder.Fill(*built.mesh);
    return built;
}

// Only remembers the store; the mesh changes at the next Build.
void RoadCurbs::ShareThrough(std::shared_ptr<CurbMeshStore> store, int index)
{
    _store = std::move(store);
    _storeIndex = index;
}

// Road and curbs at the same position, both unrotated and at scale 1, pass. A part turned by 90
// degrees does not, and lays its own mesh.
bool RoadCurbs::StandsUnturnedOn(const Engine::SplineBlockGenerator& surface) const
{
    // The unplaced mesh is the placed one moved back only while the road is
    // moved and nothing more, and the curbs stand where it does.
    const Engine::Spline* road = surface.GetSpline();
    if (!road)
        return false;
    const Engine::Transform& on = road->GetTransform();
    const Engine::Transform& curbs = GetTransform();
    return curbs.Position() == on.Position() && curbs.Rotation() == Engine::Quaternion::Identity()
        && on.Rotation() == Engine::Quaternion::Identity() && curbs.LossyScale() == Engine::Vector3::One()
        && on.LossyScale() == Engine::Vector3::One();
}

std::optional<Engine::Color> RoadCurbs::AddSide(CurbMeshBuilder& builder, const CurbPath& path,
    const std::vector<RoadPieces>& channels, float side, std::optional<Engine::Color> previous)
{
    // Each piece continues from the colour the one before ended with; with no pieces the incoming
    // colour is returned unchanged.
    std::optional<Engine::Color> color = previous;
    for (const RoadPieces& channel : channels)
        color = builder.Add(path.RingsAlong(channel, side), color);
    return color;
}

TrackPartRoadMesh* RoadCurbs::RoadMesh() const
{
    return GetObject()->GetComponentInParent<TrackPartRoadMesh>(true);
}

Engine::SplineBlockGenerator* RoadCurbs::Surface() const
{
    const TrackPartRoadMesh* road = RoadMesh();
    return road ? road->Surface() : nullptr;
}

std::optional<RoadLine> RoadCurbs::CenterLine() const
{
    const Engine::SplineBlockGenerator* surface = Surface();
    if (!surface)
        return std::nullopt;
    RoadLine line(*surface);
    if (line.IsEmpty())
        return std::nullopt;
    return line;
}

float RoadCurbs::RoadWidth() const
{
    const TrackPartRoadMesh* road = RoadMesh();
    return road ? road->Width() : 0.0f;
}

float RoadCurbs::RoadLength() const
{
    const std::optional<RoadLine> line = CenterLine();
    return line ? line->Length() : 0.0f;
}

// Reports what detection finds even when ManualTurns is set, so it can differ from the turns the
// curbs are built with.
std::vector<RoadSegment> RoadCurbs::AutoTurns() const
{
    const std::optional<RoadLine> line = CenterLine();
    if (!line)
        return {};
    return CurbTurns::Detected(*line, _settings.TurnRadius, _settings.TurnMargin).Ranges();
}

CurbShape RoadCurbs::Shape() const
{
    return CurbShape(_settings.Width, _settings.Height, _settings.Bevel, _settings.SideDepth, _settings.EdgeOffset);
}

CurbStripes RoadCurbs::Stripes() const
{
    return CurbStripes(
        _settings.StraightColor, _settings.StraightAltColor, _settings.TurnColor, _settings.TurnAltColor);
}

// Takes the line from the caller so that detection runs on the same samples, placed or unplaced,
// that the mesh is laid on.
CurbTurns RoadCurbs::Turns(const RoadLine& line) const
{
    if (_settings.ManualTurns)
        return CurbTurns::Marked(_settings.TurnZones);
    return CurbTurns::Detected(line, _settings.TurnRadius, _settings.TurnMargin);
}

// May return the store's mesh, which other copies show, so a caller that wants to fill it must
// drop a shared one first, as Build does.
Engine::MeshPtr RoadCurbs::CurbMesh()
{
    if (!_mesh) {
        _mesh = std::make_shared<Engine::Mesh>(MeshName);
        _meshShared = false;
    }
    return _mesh;
}

} // namespace CodeBase::Logic::Track
