#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "track/PathSegment.h"
#include "track/RoadCourse.h"
#include "track/RoadGap.h"

namespace CodeBase::Logic::Track {

// Which placement a part has in the chain.
enum class TrackPartKind { Start, Race, Finish };

// How a part's road collides: none, one flat strip (start parts) or one
// side-strip piece per stretch between gaps (race parts).
enum class RoadColliderKind { None, Strip, Pieces };

// One channel of the road surface: blocks over a share of the road.
struct PartSurfaceChannel {
    std::string Name = "Road";
    double From = 0.0;
    double To = 1.0;
    int Blocks = 0; // 0: one block per BlockLength metres of the channel
};

struct PartMaterial {
    std::string Name = "TrackRoad"; // static batching groups by this name
    std::string Shader = "Skyport/Lit";
    Engine::Color Color{0.23f, 0.25f, 0.29f, 1.0f};
};

// The road of a part: its course, its surface and how it is sampled.
struct PartRoadData {
    std::vector<RoadCourseStep> Segments;
    float PointSpacing = RoadCourse::DefaultPointSpacing;
    float Width = 20.0f; // metres: channel 0's block scale across (the blocks are 1 m high, top at the spline)
    int SampleRate = 10; // spline samples per control-point segment
    bool Uniform = false; // spline parameter by arc length
    std::string Tag = "road"; // tag of the road's collision surfaces
    // Tags of the stretches between gaps, in road order ("road", "finish_road"
    // for a bonus platform's landing); a stretch past the list takes Tag.
    std::vector<std::string> StretchTags;
    float BlockLength = 4.0f; // metres per surface block when a channel gives no count
    std::vector<PartSurfaceChannel> Channels{PartSurfaceChannel{}};
    PartMaterial Material;
};

struct PartColliderData {
    RoadColliderKind Kind = RoadColliderKind::None;
    int Slices = 4; // quads across a race part's collision strip
    double Resolution = 1.0; // collision samples per spline sample
};

// The race gate: a line across the road `At` metres from the road's start.
struct PartGateData {
    bool Active = true;
    float At = 0.0f;
    float LineHeight = 0.05f;
    float LineDepth = 0.6f;
};

// One authored waypoint override; points are generated along the road.
struct PartWaypointData {
    int Index = 0; // 1-based, as generated
    float CustomOffset = 0.0f; // metres to the right; 0 = the automatic turn offset
    float ExtraRadius = 0.0f;
    int Shortcut = 0; // index of the shortcut target in the same part; 0 = none
    std::vector<int> Alternatives; // indices of alternative successors
};

// A waypoint placed by hand rather than generated: `At` metres along the
// part's path, `Offset` metres to the right of it (a racing line, the far
// side of an obstacle).
struct PartFreeWaypointData {
    float At = 0.0f;
    float Offset = 0.0f;
};

struct PartWaypointsData {
    float Spacing = 14.0f; // metres between generated points
    // When given, the chain is these points in order of At (numbered from 1)
    // instead of one every Spacing metres; the last should lie at the path's end.
    std::vector<PartFreeWaypointData> Free;
    std::vector<PartWaypointData> Overrides;
};

// An authored box on a part: a trigger (or solid block) whose tag tells the
// cars what it is ("finish", "ramp_boost", "hard_block", ...). With `At` it
// stands on the road `At` metres from the road's start, in the road's frame
// there (x right, y up along the banked surface, z forward), so it leans
// with the bank; without, `Offset` is a position in the part's own space.
// The box stands on its point: its bottom face is level with the road top.
struct PartVolumeData {
    bool Active = true;
    std::string Name;
    std::string Tag;
    std::optional<float> At; // metres along the road
    Engine::Vector3 Offset{0.0f, 0.0f, 0.0f}; // metres, in the road frame (or the part's space)
    Engine::Vector3 Size{1.0f, 1.0f, 1.0f}; // metres; Size.x is unused when SpansRoad
    bool SpansRoad = false; // across: the road's width there at build time, plus Margin each side
    float Margin = 0.0f; // metres
    bool Trigger = true;
};

// One block row of a layer: its look and how it sits on the road. Across,
// it is Width x the road width + ExtraWidth metres wide, its middle
// Side x the road width + Offset metres right of the centre line (both
// follow the width factor along the road); Height metres tall with its
// middle Lift metres above the road top. Dash < 1 leaves the rest of every
// block's length open (painted dashes).
struct PartLayerChannelData {
    std::string Name = "Layer";
    std::string Material; // a key of TrackPartData::Materials
    float Width = 1.0f;
    float ExtraWidth = 0.0f; // metres
    float Side = 0.0f;
    float Offset = 0.0f; // metres
    float Height = 1.0f; // metres
    float Lift = -0.5f; // metres, the block's middle above the road top
    float BlockLength = 4.0f; // metres per block
    float Dash = 1.0f; // share of each block's length that is solid (0..1]
    double From = 0.0; // share of the spline the row covers
    double To = 1.0;
};

// A spline of the part besides the road: a deck, barriers, lane paint, a
// drift-zone strip, a bridge. It either follows the road (the road's own
// points, From..To metres of it) or has a course of its own laid from
// Origin, heading +Z; its layers are rebuilt whenever the part moves and,
// when FitsWidth, fitted to the road width the part gets. Slot builders find
// it by Name.
struct PartSplineData {
    std::string Name;
    bool Active = true;
    bool FollowsRoad = true;
    float From = 0.0f; // metres along the road (following splines)
    std::optional<float> To; // metres along the road; absent: the road's end
    std::vector<RoadCourseStep> Segments; // own course
    Engine::Vector3 Origin{0.0f, 0.0f, 0.0f}; // own course: start in the part's space
    float PointSpacing = RoadCourse::DefaultPointSpacing;
    bool FitsWidth = true;
    std::string Tag; // collision of the layers' mesh; empty: none
    bool Solid = false; // the layers' mesh collides (tagged Tag)
    std::vector<PartLayerChannelData> Layers;
};

// An object of the part written as an engine template tree (objects with
// components by type name, or {"prefab": "Track/Cone"}): a prop, a sign, a
// model with its collider and rigid body. It stands on the road `At` metres
// along it (Offset [right, up, forward] in the road's frame there, turned by
// Yaw degrees), or without At at Offset in the part's own space.
struct PartObjectData {
    std::string Name;
    bool Active = true;
    std::optional<float> At; // metres along the road
    Engine::Vector3 Offset{0.0f, 0.0f, 0.0f};
    float Yaw = 0.0f; // degrees about the up axis, positive to the right
    std::string Tree; // the engine template's JSON text
};

// A part template as read from its file. See data/Track/README.md for the
// authored form.
struct TrackPartData {
    std::string Name;
    TrackPartKind Kind = TrackPartKind::Race;
    bool DefaultOffset = true; // race parts: sit 5 cm lower than the incoming road

    std::optional<PartRoadData> Road;
    PartColliderData Collider;
    std::vector<RoadGap> Gaps;
    bool HasPath = true; // the part's road counts towards the track path
    std::vector<PathSegment> Reserved; // metres from the part's start
    std::optional<PartGateData> Gate;
    std::optional<PartWaypointsData> Waypoints;
    std::vector<PartVolumeData> Volumes;
    // Authored materials by key, for the layers.
    std::map<std::string, PartMaterial> Materials;
    std::vector<PartSplineData> Splines;
    std::vector<PartObjectData> Objects;
    // Authored curves by name (a jump ramp's profile, a barrier's height
    // along its run), for the builders that shape things along the road.
    std::map<std::string, Engine::AnimationCurve> Curves;
    // Metres along the road where a coin run may begin (the coin builder
    // picks one); empty lets it choose among the road's points.
    std::vector<float> CoinSpawns;

    // Slots for features built by other code, by slot name, each the JSON
    // text of its value: "driftZones", "driftZoneGates", "autoDriftZones",
    // "coins", "borders", "curbs", "ramps", "props", "scenery".
    std::map<std::string, std::string> Features;
};

} // namespace CodeBase::Logic::Track
