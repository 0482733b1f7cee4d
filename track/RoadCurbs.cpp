#include "track/RoadCurbs.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/CurbMeshBuilder.h"
#include "track/TrackPartRoadMesh.h"

namespace CodeBase::Logic::Track {

CurbJoin RoadCurbs::ConstructAll(Engine::Object& part, float roadWidth, CurbJoin join)
{
    const std::vector<RoadCurbs*> curbs = part.GetComponentsInChildren<RoadCurbs>();
    if (curbs.empty())
        return CurbJoin::None();
    for (RoadCurbs* each : curbs)
        join = each->Construct(roadWidth, join);
    return join;
}

CurbJoin RoadCurbs::Construct(float roadWidth, const CurbJoin& join)
{
    _join = join;
    return Build(roadWidth);
}

CurbJoin RoadCurbs::Build(float roadWidth)
{
    Engine::SplineBlockGenerator* surface = Surface();
    const std::optional<RoadLine> line = CenterLine();
    if (!surface || !line)
        return CurbJoin::None();

    const CurbShape shape = Shape();
    const CurbPath path(*line, roadWidth, shape, _settings.StripeLength);
    CurbMeshBuilder builder(shape, Stripes(), Turns(*line), GetObject()->GetTransform());
    const std::vector<RoadPieces> channels = RoadPieces::Of(*surface);

    CurbJoin result;
    result.Left = AddSide(builder, path, channels, LeftSide, _join.Left);
    result.Right = AddSide(builder, path, channels, RightSide, _join.Right);

    Engine::MeshPtr mesh = CurbMesh();
    builder.Fill(*mesh);
    if (auto* filter = GetObject()->GetComponent<Engine::MeshFilter>())
        filter->SetSharedMesh(mesh);
    return result;
}

std::optional<Engine::Color> RoadCurbs::AddSide(CurbMeshBuilder& builder, const CurbPath& path,
    const std::vector<RoadPieces>& channels, float side, std::optional<Engine::Color> previous)
{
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

CurbTurns RoadCurbs::Turns(const RoadLine& line) const
{
    if (_settings.ManualTurns)
        return CurbTurns::Marked(_settings.TurnZones);
    return CurbTurns::Detected(line, _settings.TurnRadius, _settings.TurnMargin);
}

Engine::MeshPtr RoadCurbs::CurbMesh()
{
    if (!_mesh)
        _mesh = std::make_shared<Engine::Mesh>(MeshName);
    return _mesh;
}

} // namespace CodeBase::Logic::Track
