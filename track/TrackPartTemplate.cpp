// Builds a part's object tree from its data: road, surface, collision,
// gate, waypoints, then the feature slots.
#include "track/TrackPartTemplate.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplinePathGenerator.h"
#include "engine/spline/SplineSideStripGenerator.h"
#include "track/FinishPart.h"
#include "track/PartPath.h"
#include "track/PartSurfaceLayer.h"
#include "track/PartVolume.h"
#include "track/PartWaypoints.h"
#include "track/RaceGate.h"
#include "track/RacePart.h"
#include "track/RacePartRoadCollider.h"
#include "track/RoadCurbs.h"
#include "track/RoadGaps.h"
#include "track/SplineRoadCollider.h"
#include "track/StartPart.h"
#include "track/StartPartRoadCollider.h"
#include "track/TrackLayers.h"
#include "track/TrackMaterials.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartRoadMesh.h"

namespace CodeBase::Logic::Track {

// What BuildRoad hands back to Build. Both pointers stay null for a part without a road, and Build
// tests the spline before it sets up a path or waypoints.
struct TrackPartTemplate::BuiltRoad {
    Engine::Spline* spline = nullptr;
    Engine::SplineBlockGenerator* surface = nullptr;
};

namespace {

// The collision piece a race part instantiates once per road stretch.
class ColliderPieceTemplate final : public Engine::Template {
public:
    ColliderPieceTemplate(std::string path, std::string tag, int slices, double resolution)
        : _path(std::move(path))
        , _tag(std::move(tag))
        , _slices(slices)
        , _resolution(resolution)
    {
    }

    const std::string& Path() const override { return _path; }

    // Makes one bare piece: a disabled strip generator, a mesh filter and collider to take its
    // mesh, and the SplineRoadCollider that runs it. The piece has no spline yet; whoever
    // instantiates it has to supply the stretch.
    std::vector<Engine::Object*> Build(Engine::World& world, Engine::Object* parent) const override
    {
        Engine::Object* piece = world.CreateObject("RoadColliderPiece", parent);
        piece->SetTag(_tag);
        piece->SetLayer(TrackLayers::Road);
        auto& strip = piece->AddComponent<Engine::SplineSideStripGenerator>();
        strip.SetSlices(_slices);
        strip.SetSampleResolution(_resolution);
        strip.SetMeshName("RoadCollider");
        // Built once by SplineRoadCollider, never following the spline.
        strip.SetEnabled(false);
        piece->AddComponent<Engine::MeshFilter>();
        piece->AddComponent<Engine::MeshCollider>();
        piece->AddComponent<SplineRoadCollider>();
        return {piece};
    }

private:
    std::string _path;
    std::string _tag;
    int _slices;
    double _resolution;
};

// Every part that names a material with the same shader and colour shares one
// instance, so the merge after a build draws a location's road, decks and
// paint in a few calls instead of one per part.
Engine::MaterialPtr MakeMaterial(const PartMaterial& authored)
{
    return TrackMaterials::Shared(authored.Name, authored.Shader, authored.Color);
}

// A bar 1 m across, standing on its origin: the race gate's line.
Engine::MeshPtr MakeGateMesh(float height, float depth)
{
    Engine::MeshPtr mesh = Engine::SplineBlockGenerator::UnitBlock();
    mesh->name = "RaceGateLine";
    // The block runs from -0.5 to 0.5, so adding 0.5 to y before scaling puts the foot at 0: with
    // a height of 3, y goes from 0 to 3. Depth stays centred on the origin, and x is left at 1 m.
    for (Engine::Vector3& v : mesh->vertices)
        v = Engine::Vector3(v.x, (v.y + 0.5f) * height, v.z * depth);
    mesh->MarkModified();
    mesh->RecalculateBounds();
    return mesh;
}

// A unit block whose solid part covers the first `dash` of its length: the
// generator stretches a source over its z extent, so one loose vertex at the
// far end keeps the rest of each block open.
Engine::MeshPtr MakeDashBlock(float dash)
{
    Engine::MeshPtr mesh = Engine::SplineBlockGenerator::UnitBlock();
    mesh->name = "DashBlock";
    // The near end stays at -0.5 and the far end moves in: with a dash of 0.4 the solid part runs
    // from -0.5 to -0.1.
    for (Engine::Vector3& v : mesh->vertices)
        v.z = -0.5f + (v.z + 0.5f) * dash;
    mesh->vertices.push_back(Engine::Vector3(0.0f, 0.0f, 0.5f));
    // An attribute list in use must stay as long as the vertex list, so the loose vertex gets an
    // entry in each one. An empty list means the mesh lacks that attribute and stays empty.
    if (!mesh->normals.empty())
        mesh->normals.push_back(Engine::Vector3::Up());
    if (!mesh->uv.empty())
        mesh->uv.push_back(Engine::Vector2::Zero());
    if (!mesh->colors.empty())
        mesh->colors.push_back(Engine::Color::White());
    mesh->MarkModified();
    mesh->RecalculateBounds();
    return mesh;
}

// Turns a place on the curve back into a control point. Up, size and direction come along, so a
// stretch cut out of the road keeps its bank, width factor and heading at the cut.
Engine::SplinePoint PointOf(const Engine::SplineSample& sample)
{
    Engine::SplinePoint point(sample.position, sample.up, sample.size);
    point.tangent = sample.forward;
    return point;
}

constexpr int MaxBlocks = 10000; // per channel

// Gives the number of blocks for a channel. An authored count wins and is taken as it is, without
// the MaxBlocks limit; otherwise the count follows from the length the channel covers.
int BlocksFor(const PartSurfaceChannel& channel, float roadLength, float blockLength)
{
    if (channel.Blocks > 0)
        return channel.Blocks;
    // From and To are fractions of the road. A channel from 0 to 0.5 on a 100 m road covers 50 m,
    // and with 4 m blocks 12.5 rounds up to 13, so blocks come out no longer than BlockLength
    // unless the limit cuts in.
    const double metres = (channel.To - channel.From) * roadLength;
    // The small subtraction keeps rounding noise from adding a block: 10.0000001 gives 10, not 11.
    // A channel of no length still gets one block.
    return std::clamp(static_cast<int>(std::ceil(metres / blockLength - 1e-6)), 1, MaxBlocks);
}

} // namespace

// Prepares once what the built parts share: curves, point lists, materials, meshes and object
// templates. Build then mostly creates objects and points them at these. The road comes first,
// because the splines that follow it are cut from its points and default to its length.
TrackPartTemplate::TrackPartTemplate(
    std::string path, TrackPartData data, const TrackPartFeatures* features, Engine::TemplateLibrary* templates)
    : _path(std::move(path))
    , _data(std::move(data))
    , _features(features)
    , _layerMeshes(std::make_shared<LayerMeshStore>())
    , _curbMeshes(std::make_shared<CurbMeshStore>())
    , _roadMeshes(std::make_shared<LayerMeshStore>())
{
    // With a template reader, _objects lines up index for index with _data.Objects, which
    // BuildObjects relies on. Without one it stays empty and no objects are built.
    for (std::size_t i = 0; i < _data.Objects.size(); ++i) {
        if (templates)
            _objects.push_back(templates->Parse(_path + "#objects[" + std::to_string(i) + "]", _data.Objects[i].Tree));
    }
    if (!templates && !_data.Objects.empty())
        Engine::Log::Info("Track", _path + ": no template reader for its objects; left out");
    if (_data.Road) {
        const PartRoadData& road = *_data.Road;
        RoadCourse::Expanded expanded = RoadCourse::Expand(road.Segments, road.PointSpacing);
        _points = std::move(expanded.Points);
        // Must match the settings BuildRoad gives the live spline. Lengths and placements are
        // worked out on this curve, and with other sampling the gate, volumes and waypoints could
        // drift off the built road.
        Engine::SplineSettings settings;
        settings.sampleRate = road.SampleRate;
        settings.uniformSample = road.Uniform;
        _localRoad = Engine::SplineCurve(_points, settings);
        _roadLength = static_cast<float>(_localRoad.Length());
        _roadMaterial = MakeMaterial(road.Material);
        // The grid stands behind the start gate: the track to be driven, and
        // so its progress, begins at the gate.
        if (_data.Kind == TrackPartKind::Start && _data.Gate && _data.Gate->At > 0.5f
            && _data.Gate->At < _roadLength - 1.0f)
            _pathPoints = RoadPointsBetween(_data.Gate->At, _roadLength);
        // Made once per template and handed to each part's RacePartRoadCollider. For the other
        // collider kinds the pointer stays null.
        if (_data.Collider.Kind == RoadColliderKind::Pieces)
            _colliderPiece = std::make_shared<ColliderPieceTemplate>(
                _path + "#RoadColliderPiece", road.Tag, _data.Collider.Slices, _data.Collider.Resolution);
    }
    // The path is the whole road unless a start gate cut it. A gate 20 m along a 60 m road leaves
    // a path of about 40 m; one within 0.5 m of the start or 1 m of the end makes no cut, as the
    // remaining stub would be too short to use.
    _localPath = _pathPoints.empty() ? _localRoad : Engine::SplineCurve(_pathPoints, _localRoad.Settings());
    _pathLength = _pathPoints.empty() ? _roadLength : static_cast<float>(_localPath.Length());
    // Keyed by the authored name that layers refer to. BuildSplines looks these up with at(), so a
    // layer naming a material not listed here throws when the part is built.
    for (const auto& [key, material] : _data.Materials)
        _materials[key] = MakeMaterial(material);
    // Each spline adds exactly one entry to _splinePoints and one to _splineLengths, so both can
    // be read with the spline's own index in BuildSplines.
    for (const PartSplineData& spline : _data.Splines) {
        // A spline that follows the road is cut from it, up to the road's end if To is not given;
        // on a part without a road it gets no points. Any other spline is expanded from its own
        // segments and then moved to its origin.
        if (spline.FollowsRoad) {
            _splinePoints.push_back(RoadPointsBetween(spline.From, spline.To.value_or(_roadLength)));
        } else {
            std::vector<Engine::SplinePoint> points = RoadCourse::Expand(spline.Segments, spline.PointSpacing).Points;
            for (Engine::SplinePoint& point : points)
                point.position += spline.Origin;
            _splinePoints.push_back(std::move(points));
        }
        // The layers' block counts go by the spline's length at its own points.
        const std::vector<Engine::SplinePoint>& points = _splinePoints.back();
        // The length serves just the block counts of layers, so a spline without layers skips the
        // cost of building a curve and stores 0.
        _splineLengths.push_back(
            points.empty() || spline.Layers.empty() ? 0.0 : Engine::SplineCurve(points).Length());
        // Layers with the same dash share one block mesh. The key is the float itself, which works
        // because BuildSplines looks it up with the very same authored value. A dash of 1 or more
        // needs no mesh of its own.
        for (const PartLayerChannelData& layer : spline.Layers) {
            if (layer.Dash < 1.0f && !_dashBlocks.contains(layer.Dash))
                _dashBlocks[layer.Dash] = MakeDashBlock(layer.Dash);
        }
    }
    if (_data.Gate) {
        _gateMaterial = MakeMaterial(PartMaterial{"RaceGate", "Skyport/Unlit", Engine::Color(1, 1, 1, 1)});
        _gateMesh = MakeGateMesh(_data.Gate->LineHeight, _data.Gate->LineDepth);
    }
}

TrackPartTemplate::~TrackPartTemplate() = default;

// Gives the control points of the road from one distance to another, in metres. The start path and
// the splines that follow the road are both made from it. Without a road the list is empty.
std::vector<Engine::SplinePoint> TrackPartTemplate::RoadPointsBetween(float from, float to) const
{
    std::vector<Engine::SplinePoint> points;
    if (_points.empty())
        return points;
    // A stretch that covers the road to within 1 cm returns the authored points untouched, so its
    // curve does not differ from the road's through resampled ends.
    if (from <= 0.01f && to >= _roadLength - 0.01f)
        return _points;
    // The road's own points inside the stretch, between a point at each end.
    points.push_back(PointOf(_localRoad.Evaluate(_localRoad.ParameterAtDistance(from))));
    // Points within half a metre of a cut are dropped, since two nearly coincident points would
    // kink the curve. With road points each 10 m, a stretch from 20 to 60 keeps 30, 40 and 50
    // between its two sampled ends.
    for (int i = 0; i < _localRoad.PointCount(); ++i) {
        const double at = _localRoad.DistanceAt(_localRoad.GetPointPercent(i));
        if (at > from + 0.5 && at < to - 0.5)
            points.push_back(_points[static_cast<std::size_t>(i)]);
    }
    points.push_back(PointOf(_localRoad.Evaluate(_localRoad.ParameterAtDistance(to))));
    return points;
}

// Finds the control point nearest to a distance along the road by measuring each one. It gives -1
// when there are no points. On a tie the earlier point stays: with points at 0, 10 and 20, a
// distance of 15 gives index 1.
int TrackPartTemplate::RoadPointAt(float metres) const
{
    int nearest = -1;
    double best = 0.0;
    for (int i = 0; i < _localRoad.PointCount(); ++i) {
        const double off = std::abs(_localRoad.DistanceAt(_localRoad.GetPointPercent(i)) - metres);
        if (nearest < 0 || off < best) {
            nearest = i;
            best = off;
        }
    }
    return nearest;
}

// Runs build for the first request of a key and hands the same mesh to later ones. The key
// therefore has to name whatever shapes the mesh, or a caller gets one made for other settings.
// The mesh is shared, so changing it changes it for each holder. If build throws, nothing is
// stored.
Engine::MeshPtr TrackPartTemplate::MeshMadeAtOrigin(
    const std::string& key, const std::function<Engine::MeshPtr()>& build) const
{
    if (const auto it = _madeAtOrigin.find(key); it != _madeAtOrigin.end())
        return it->second;
    Engine::MeshPtr mesh = build();
    _madeAtOrigin.emplace(key, mesh);
    return mesh;
}

// Tells whether a mesh made at the origin would fit here as it is: the place, the rotation and the
// scale must each be neutral.
bool TrackPartTemplate::StandsAtOrigin(const Engine::Transform& transform)
{
    return transform.Position() == Engine::Vector3::Zero() && transform.Rotation() == Engine::Quaternion::Identity()
        && transform.LossyScale() == Engine::Vector3::One();
}

// Creates one part under parent and returns its root. The road goes first, since the part
// component, path, waypoints and features take its spline. Features go last, so that they find the
// finished tree and the full set of named splines.
std::vector<Engine::Object*> TrackPartTemplate::Build(Engine::World& world, Engine::Object* parent) const
{
    Engine::Object* root = world.CreateObject(_data.Name, parent);
    BuiltRoad road;
    if (_data.Road)
        BuildRoad(world, *root, road);

    // Start and race parts take the road spline, which is null when the part has no road. A finish
    // part takes none.
    switch (_data.Kind) {
    case TrackPartKind::Start: root->AddComponent<StartPart>().SetRoadSpline(road.spline); break;
    case TrackPartKind::Race: root->AddComponent<RacePart>(_data.DefaultOffset).SetRoadSpline(road.spline); break;
    case TrackPartKind::Finish: root->AddComponent<FinishPart>(); break;
    }

    // Named splines for the feature builders: "Road", "Path" when there is a separate one, and
    // then the authored splines under their own names.
    std::map<std::string, Engine::Spline*> splines;
    Engine::Spline* pathSpline = road.spline;
    if (road.spline) {
        splines["Road"] = road.spline;
        // Just a start part whose gate cuts the road gets its own path spline. It takes the road's
        // sampling, as _localPath does, so distances along both agree.
        if (!_pathPoints.empty()) {
            Engine::Object* pathObject = world.CreateObject("Path", root);
            pathSpline = &pathObject->AddComponent<Engine::Spline>();
            pathSpline->SetSampleRate(_data.Road->SampleRate);
            pathSpline->SetUniformSample(_data.Road->Uniform);
            pathSpline->SetPoints(_pathPoints);
            splines["Path"] = pathSpline;
        }
    }
    // A path needs a spline to follow, so a part that asks for one but has no road gets no
    // PartPath.
    if (_data.HasPath && pathSpline) {
        auto& path = root->AddComponent<PartPath>();
        path.SetRoadSpline(pathSpline);
        path.SetSubSegments(_data.Reserved);
    }
    if (_data.Gate)
        BuildGate(world, *root);
    if (_data.Waypoints && pathSpline)
        BuildWaypoints(world, *root);
    BuildVolumes(world, *root);
    BuildObjects(world, *root);
    BuildSplines(world, *root, splines);

    // A slot without a registered builder is passed over without a message, and with no feature
    // set at all the part is still complete apart from its features.
    if (_features) {
        const TrackPartFeatureContext context{*root, road.spline, road.surface, _data, splines, this};
        for (const auto& [slot, json] : _data.Features) {
            if (const TrackPartFeatures::Builder* builder = _features->Find(slot))
                (*builder)(context, json);
        }
    }
    return {root};
}

// Builds the road's spline, surface and collision under root and reports the spline and surface
// through built. The data must have a road; Build checks that before the call.
void TrackPartTemplate::BuildRoad(Engine::World& world, Engine::Object& root, BuiltRoad& built) const
{
    const PartRoadData& data = *_data.Road;
    Engine::Object* roadObject = world.CreateObject("Road", &root);
    auto& spline = roadObject->AddComponent<Engine::Spline>();
    spline.SetSampleRate(data.SampleRate);
    spline.SetUniformSample(data.Uniform);
    spline.SetPoints(_points);

    // The surface: unit blocks 1 m high, lowered by half so the road's top is
    // level with the spline, where the collision strips lie too.
    roadObject->AddComponent<Engine::MeshFilter>();
    roadObject->AddComponent<Engine::MeshRenderer>(_roadMaterial);
    auto& surface = roadObject->AddComponent<Engine::SplineBlockGenerator>();
    surface.SetSpline(&spline);
    surface.SetMeshName("Road");
    std::vector<Engine::SplineBlockChannel> channels;
    for (const PartSurfaceChannel& authored : data.Channels) {
        Engine::SplineBlockChannel channel;
        channel.name = authored.Name;
        channel.clipFrom = authored.From;
        channel.clipTo = authored.To;
        // Counts are set from the authored range, before any split at the gaps.
        channel.count = BlocksFor(authored, _roadLength, data.BlockLength);
        // TrackPartRoadMesh reads the road's width back from the first channel's minimum scale, so
        // this is where the width is stored as well as applied.
        channel.minScale = channel.maxScale = Engine::Vector3(data.Width, 1.0f, 1.0f);
        channel.minOffset = channel.maxOffset = Engine::Vector2(0.0f, -0.5f);
        channels.push_back(channel);
    }
    // A road with gaps is authored as one channel per stretch between them.
    if (!_data.Gaps.empty())
        channels = RoadGaps::SplitChannels(channels, RoadGaps::SegmentsBetween(_data.Gaps));
    // The generator already has a channel 0, so the first channel overwrites it and the others are
    // added behind it. The order matters because the road's width is read from channel 0. The list
    // must hold at least one channel.
    surface.GetChannel(0) = channels.front();
    for (std::size_t i = 1; i < channels.size(); ++i)
        surface.AddChannel(channels[i]);

    if (!_data.Gaps.empty()) {
        auto& gaps = roadObject->AddComponent<RoadGaps>();
        gaps.SetSurface(&surface);
        gaps.SetGaps(_data.Gaps);
    }
    auto& roadMesh = root.AddComponent<TrackPartRoadMesh>();
    roadMesh.SetSurface(&surface);
    // The store belongs to the template, so parts built from it can show the same road mesh when
    // their widths agree.
    roadMesh.ShareThrough(_roadMeshes);

    // A strip is one collider along the full road, made ready here and built later. Pieces are
    // left to RacePartRoadCollider, which gets the spline, the tags for the stretches and the
    // piece to instantiate. None leaves the road without collision.
    switch (_data.Collider.Kind) {
    case RoadColliderKind::None: break;
    case RoadColliderKind::Strip: {
        Engine::Object* colliderObject = world.CreateObject("RoadCollider", &root);
        colliderObject->SetTag(data.Tag);
        colliderObject->SetLayer(TrackLayers::Road);
        auto& strip = colliderObject->AddComponent<Engine::SplinePathGenerator>();
        strip.SetSpline(&spline);
        strip.SetWidth(data.Width + StartPartRoadCollider::ExtraWidth);
        strip.SetSampleResolution(_data.Collider.Resolution);
        strip.SetMeshName("RoadCollider");
        // Built by StartPartRoadCollider once the part stands in place.
        strip.SetEnabled(false);
        colliderObject->AddComponent<Engine::MeshFilter>();
        colliderObject->AddComponent<Engine::MeshCollider>();
        root.AddComponent<StartPartRoadCollider>().SetStrip(&strip);
        break;
    }
    case RoadColliderKind::Pieces: {
        auto& collider = root.AddComponent<RacePartRoadCollider>();
        collider.SetRoadSpline(&spline);
        collider.SetStretchTags(data.StretchTags);
        collider.SetPiecePrefab(_colliderPiece);
        break;
    }
    }
    built.spline = &spline;
    built.surface = &surface;
}

// Places the gate across the road at its distance, facing along it. On a part without a road it
// stays at the root's own origin.
void TrackPartTemplate::BuildGate(Engine::World& world, Engine::Object& root) const
{
    Engine::Object* gateObject = world.CreateObject("RaceGate", &root);
    if (_data.Road) {
        // A distance outside the road is moved to the nearer end: on a 60 m road, 75 becomes 60.
        // The metres are then turned into a curve parameter, which is what Evaluate takes.
        const float at = std::clamp(_data.Gate->At, 0.0f, _roadLength);
        const Engine::SplineSample sample = _localRoad.Evaluate(_localRoad.ParameterAtDistance(at));
        gateObject->GetTransform().SetLocalPositionAndRotation(
            sample.position, Engine::Quaternion::LookRotation(sample.forward, sample.up));
    }
    Engine::Object* line = world.CreateObject("Line", gateObject);
    line->AddComponent<Engine::MeshFilter>(_gateMesh);
    line->AddComponent<Engine::MeshRenderer>(_gateMaterial);
    gateObject->AddComponent<RaceGate>().SetLine(line);
    // Switched off last, once the line and the RaceGate component are in place.
    if (!_data.Gate->Active)
        gateObject->SetActive(false);
}

// Sets the waypoints along the path in driving order and hands their handles to PartWaypoints.
// Authored free points win; without them an even row is generated.
void TrackPartTemplate::BuildWaypoints(Engine::World& world, Engine::Object& root) const
{
    const PartWaypointsData& data = *_data.Waypoints;
    Engine::Object* holder = world.CreateObject("Waypoints", &root);
    // Generated: one every Spacing metres, none at the start, the last at the end.
    std::vector<PartFreeWaypointData> placed = data.Free;
    if (placed.empty()) {
        // The count is rounded down and the points are spread to reach the end, so the real gap is
        // at least Spacing. A 95 m path with a spacing of 20 gets 4 points, at 23.75, 47.5, 71.25
        // and 95. A path shorter than Spacing gets one, at its end.
        const int count = std::max(1, static_cast<int>(_pathLength / data.Spacing));
        for (int i = 1; i <= count; ++i)
            placed.push_back(PartFreeWaypointData{_pathLength * static_cast<float>(i) / count, 0.0f});
    }
    // Free points are authored along the road; on a start part the path
    // begins at the gate.
    const float shift = _pathPoints.empty() || data.Free.empty() ? 0.0f : _data.Gate->At;
    std::vector<Engine::Handle<Engine::Object>> points;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // With a gate at 20 m, a free point authored at 35 lands 15 m along the path, and one at
        // 10, behind the gate, is clamped to the path's start. Generated points are measured along
        // the path already and get no shift.
        const float along = std::clamp(placed[i].At - shift, 0.0f, _pathLength);
        const Engine::SplineSample sample = _localPath.Evaluate(_localPath.ParameterAtDistance(along));
        Engine::Object* point = world.CreateObject(Engine::Format("Point {0}", i + 1), holder);
        // Offset moves the point sideways along the road's right, so it stays on a banked surface
        // instead of floating above it or sinking in.
        point->GetTransform().SetLocalPositionAndRotation(sample.position + sample.right * placed[i].Offset,
            Engine::Quaternion::LookRotation(sample.forward, sample.up));
        points.push_back(point->GetHandle());
    }
    holder->AddComponent<PartWaypoints>().Set(data, std::move(points));
}

// Creates the box volumes of a part. One with a distance stands on the road there; one without, or
// on a part with no road, is placed by its offset from the root and keeps a width factor of 1.
void TrackPartTemplate::BuildVolumes(Engine::World& world, Engine::Object& root) const
{
    for (const PartVolumeData& data : _data.Volumes) {
        Engine::Object* volume = world.CreateObject(data.Name, &root);
        volume->SetTag(data.Tag);
        float widthFactor = 1.0f;
        if (data.At && _data.Road) {
            // On the road frame there: across the banked surface, along the road.
            const float at = std::clamp(*data.At, 0.0f, _roadLength);
            const Engine::SplineSample sample = _localRoad.Evaluate(_localRoad.ParameterAtDistance(at));
            const Engine::Quaternion frame = Engine::Quaternion::LookRotation(sample.forward, sample.up);
            // The offset is turned into the road's frame first, so its x runs across the road and
            // its z along it, whatever the heading or bank.
            volume->GetTransform().SetLocalPositionAndRotation(sample.position + frame * data.Offset, frame);
            // Kept for SpanRoad, so a volume that spans the road follows its local width where it
            // narrows or widens.
            widthFactor = sample.size;
        } else {
            volume->GetTransform().SetLocalPosition(data.Offset);
        }
        // Standing on its point: the bottom face lies on the road top.
        auto& box
            = volume->AddComponent<Engine::BoxCollider>(data.Size, Engine::Vector3(0.0f, data.Size.y * 0.5f, 0.0f));
        box.SetIsTrigger(data.Trigger);
        auto& fitted = volume->AddComponent<PartVolume>();
        // The volume carries a PartVolume either way, but without SpansRoad it gets no box to fit
        // and keeps its authored size.
        if (data.SpansRoad)
            fitted.SpanRoad(&box, widthFactor, data.Margin);
        if (!data.Active)
            volume->SetActive(false);
    }
}

// Places each object template under a holder of its own. The holder carries the position, yaw and
// active state, so the instantiated tree below needs no changes.
void TrackPartTemplate::BuildObjects(Engine::World& world, Engine::Object& root) const
{
    // Also the case when the part has objects but there was no template reader to parse them.
    if (_objects.empty())
        return;
    Engine::Object* objects = world.CreateObject("Objects", &root);
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        const PartObjectData& data = _data.Objects[i];
        Engine::Object* holder = world.CreateObject(data.Name, objects);
        const Engine::Quaternion yaw = Engine::Quaternion::Euler(0.0f, data.Yaw, 0.0f);
        if (data.At && _data.Road) {
            const float at = std::clamp(*data.At, 0.0f, _roadLength);
            const Engine::SplineSample sample = _localRoad.Evaluate(_localRoad.ParameterAtDistance(at));
            const Engine::Quaternion frame = Engine::Quaternion::LookRotation(sample.forward, sample.up);
            // Across a road that widens, the offset follows the edge.
            Engine::Vector3 offset = data.Offset;
            // Scales just the sideways part. An object authored 12 m to the side stands at 18 m
            // where the width factor is 1.5; its height and its offset along the road stay as
            // authored.
            offset.x *= sample.size;
            // The yaw is applied inside the road's frame, so the object turns about the road's up
            // and a yaw of 0 faces along the road.
            holder->GetTransform().SetLocalPositionAndRotation(sample.position + frame * offset, frame * yaw);
        } else {
            holder->GetTransform().SetLocalPositionAndRotation(data.Offset, yaw);
        }
        world.Instantiate(*_objects[i], holder);
        if (!data.Active)
            holder->SetActive(false);
    }
}

// Creates the authored splines with their surface layers and adds each spline to built under its
// name. A name used before, "Road" included, is replaced in that map by the later spline.
void TrackPartTemplate::BuildSplines(
    Engine::World& world, Engine::Object& root, std::map<std::string, Engine::Spline*>& built) const
{
    // A part without a road has no sampling or width to borrow, so its splines use 10 and 20.
    const int sampleRate = _data.Road ? _data.Road->SampleRate : 10;
    const float width = _data.Road ? _data.Road->Width : 20.0f;
    // Runs on across the splines instead of restarting at each one, because the layers share a
    // single mesh store: a repeated index would mix up layers of different splines. Data order is
    // fixed, so a layer has the same index in each part built from this template.
    int layerIndex = 0;
    for (std::size_t i = 0; i < _data.Splines.size(); ++i) {
        const PartSplineData& data = _data.Splines[i];
        Engine::Object* holder = world.CreateObject(data.Name, &root);
        auto& spline = holder->AddComponent<Engine::Spline>();
        spline.SetSampleRate(sampleRate);
        spline.SetPoints(_splinePoints[i]);
        built[data.Name] = &spline;
        const double splineLength = _splineLengths[i];
        for (const PartLayerChannelData& layer : data.Layers) {
            Engine::Object* object = world.CreateObject(layer.Name, holder);
            object->AddComponent<Engine::MeshFilter>();
            object->AddComponent<Engine::MeshRenderer>(_materials.at(layer.Material));
            auto& surface = object->AddComponent<Engine::SplineBlockGenerator>();
            surface.SetSpline(&spline);
            surface.SetMeshName(data.Name + "/" + layer.Name);
            surface.SetClipRange(layer.From, layer.To);
            Engine::SplineBlockChannel& channel = surface.GetChannel(0);
            channel.name = layer.Name;
            // On a 60 m spline, a layer from 0.25 to 0.75 covers 30 m, and with 4 m blocks 7.5
            // rounds up to 8. A spline without points counts as 0 m and still gets one block.
            const double metres = spline.Points().empty() ? 0.0 : splineLength * (layer.To - layer.From);
            channel.count = std::clamp(static_cast<int>(std::ceil(metres / layer.BlockLength - 1e-6)), 1, MaxBlocks);
            // The constructor made a block for each dash below 1 with this same test, so the
            // lookup finds it. Other layers keep the channel's default source.
            if (layer.Dash < 1.0f)
                channel.source = _dashBlocks.at(layer.Dash);
            // A solid layer collides as road: it gets the spline's tag, the road layer and a
            // collider on the same object as its mesh.
            if (data.Solid) {
                object->SetTag(data.Tag);
                object->SetLayer(TrackLayers::Road);
                object->AddComponent<Engine::MeshCollider>();
            }
            auto& fitted = object->AddComponent<PartSurfaceLayer>();
            // The surface, the store and the own width must be set before Configure, which lays
            // the layer from them.
            fitted.Set(&surface, {layer}, data.FitsWidth);
            fitted.ShareThrough(_layerMeshes, layerIndex++);
            fitted.SetOwnWidth(width);
            // Laid at the part's own width until the builder fits it.
            fitted.Configure(width);
        }
        // An inactive spline is still built in full and stays in the map, so features can find it.
        if (!data.Active)
            holder->SetActive(false);
    }
}

} // namespace CodeBase::Logic::Track
