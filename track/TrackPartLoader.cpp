// Part template files: JSON into TrackPartData, with every problem reported
// as an AssetError that names the file and the field.
#include "track/TrackPartLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/assets/AssetError.h"
#include "track/RoadGaps.h"
#include "track/detail/TrackPartReader.h"

namespace CodeBase::Logic::Track {

namespace detail {

// Each reader call passes the field's current value as its fallback, so a key left out keeps the
// default that PartRoadData starts with. The checks run in a fixed order: the spacing is known to
// be at least 0.5 before anything is divided by it, and the segments pass RoadCourse::Check before
// their lengths are added up.
PartRoadData TrackPartReader::Road(const Json& value) const
{
    const std::string where = "road";
    if (!value.is_object())
        Fail(where, "expected an object");
    // Has to name the same keys that are read below and in Surface's caller branch; a key missing
    // from it would be logged as unknown although its value is used.
    WarnUnknown(
        value, where, {"width", "pointSpacing", "sampleRate", "uniform", "tag", "stretchTags", "segments", "surface"});
    PartRoadData road;
    road.Width = Number(value, "width", where, road.Width);
    road.PointSpacing = Number(value, "pointSpacing", where, road.PointSpacing);
    road.SampleRate = Integer(value, "sampleRate", where, road.SampleRate);
    road.Uniform = Boolean(value, "uniform", where, road.Uniform);
    road.Tag = Text(value, "tag", where, road.Tag);
    if (value.contains("stretchTags")) {
        const Json& tags = value["stretchTags"];
        if (!tags.is_array())
            Fail(Join(where, "stretchTags"), "expected a list of tags, one per stretch between gaps");
        // An empty string is refused like a wrong type, and the index in the message counts from
        // 0.
        for (std::size_t i = 0; i < tags.size(); ++i) {
            if (!tags[i].is_string() || tags[i].get<std::string>().empty())
                Fail(Join(where, "stretchTags[" + std::to_string(i) + "]"), "expected a tag");
            road.StretchTags.push_back(tags[i].get<std::string>());
        }
    }
    if (road.Width <= 0.0f)
        Fail(Join(where, "width"), "the road width must be above 0");
    // Also keeps a zero or negative spacing from reaching the two divisions further down.
    if (road.PointSpacing < 0.5f)
        Fail(Join(where, "pointSpacing"), "points must lie at least 0.5 m apart");
    if (road.SampleRate < 1 || road.SampleRate > 100)
        Fail(Join(where, "sampleRate"), "expected 1 to 100 samples per segment");

    if (!value.contains("segments") || !value["segments"].is_array())
        Fail(Join(where, "segments"), "expected an array of segments");
    const Json& segments = value["segments"];
    // Handing over the full field name lets Segment report its own problems in place, as in
    // "road.segments[0].angle".
    for (std::size_t i = 0; i < segments.size(); ++i)
        road.Segments.push_back(Segment(segments[i], Join(where, "segments[" + std::to_string(i) + "]")));
    // Check returns its complaint as text, with an empty string for a road that chains. It also
    // refuses an empty list, and a single 90 degree arc because the turns must cancel out.
    if (const std::string problem = RoadCourse::Check(road.Segments); !problem.empty())
        Fail(Join(where, "segments"), problem);
    float length = 0.0f;
    for (const RoadCourseStep& step : road.Segments)
        length += step.Span();
    // Bounds on what one file can make the game build.
    if (length > MaxRoadLength)
        Fail(Join(where, "segments"), "the road is longer than 10 km");
    // A 9000 m road passes the length limit, but at 0.5 m spacing it comes to 18000 points and
    // stops here.
    if (length / road.PointSpacing > 5000.0f)
        Fail(Join(where, "segments"), "the road is too long for its point spacing");
    // Counted as RoadCourse lays them out: arcs need a point every 15
    // degrees however short they are, and every segment needs one.
    double points = 0.0;
    // Catches what the plain length test above lets through: 6000 straights of 0.01 m are just 60
    // m of road yet take one point each, so 6000 points.
    for (const RoadCourseStep& step : road.Segments) {
        // The small subtraction keeps a quotient that lies a hair above a whole number from
        // costing an extra piece. A 30 m straight at 5 m spacing counts as 6. An arc of radius 25
        // over 90 degrees spans about 39.3 m, which gives 8 pieces by length against 6 by angle,
        // so 8 count.
        double pieces = std::max(1.0, std::ceil(step.Span() / road.PointSpacing - 1e-9));
        if (step.Kind == RoadCourseStep::Shape::Arc)
            pieces = std::max(pieces, std::ceil(std::abs(step.Angle) / RoadCourse::MaxArcStepDegrees - 1e-9));
        // The total is a double, so an arc turning by billions of degrees adds up to a huge number
        // instead of overflowing an integer.
        points += pieces;
    }
    if (points > MaxRoadPoints)
        Fail(Join(where, "segments"),
            "the road needs more than 5000 spline points (fewer segments, wider spacing or smaller turns)");

    if (value.contains("surface"))
        Surface(value["surface"], road);
    return road;
}

// Writes straight into the road it is given, so a part without a "surface" key, for which Road
// skips this call, keeps the surface defaults.
void TrackPartReader::Surface(const Json& value, PartRoadData& road) const
{
    const std::string where = "road.surface";
    if (!value.is_object())
        Fail(where, "expected an object");
    WarnUnknown(value, where, {"blockLength", "channels", "material"});
    road.BlockLength = Number(value, "blockLength", where, road.BlockLength);
    if (road.BlockLength < 0.25f)
        Fail(Join(where, "blockLength"), "blocks must be at least 0.25 m long");
    if (value.contains("channels")) {
        const Json& channels = value["channels"];
        if (!channels.is_array() || channels.empty())
            Fail(Join(where, "channels"), "expected a non-empty array of channels");
        // The listed channels replace the ones the road started with instead of joining them.
        // Clearing comes after the test for an empty list, so a file cannot leave the road without
        // channels.
        road.Channels.clear();
        for (std::size_t i = 0; i < channels.size(); ++i) {
            const std::string at = Join(where, "channels[" + std::to_string(i) + "]");
            const Json& c = channels[i];
            if (!c.is_object())
                Fail(at, "expected a channel object");
            WarnUnknown(c, at, {"name", "from", "to", "blocks"});
            PartSurfaceChannel channel;
            channel.Name = Text(c, "name", at, channel.Name);
            // A channel that gives neither end covers the whole range from 0 to 1.
            channel.From = Number(c, "from", at, 0.0f);
            channel.To = Number(c, "to", at, 1.0f);
            channel.Blocks = Integer(c, "blocks", at, 0);
            // Equal ends are refused too: from 0.4 to 0.4 would be a channel of no width.
            if (channel.From < 0.0 || channel.To > 1.0 || channel.To <= channel.From)
                Fail(at, "expected 0 <= from < to <= 1");
            if (channel.Blocks < 0 || channel.Blocks > 10000)
                Fail(Join(at, "blocks"), "expected 0 to 10000 blocks");
            road.Channels.push_back(channel);
        }
    }
    // Name, shader and colour fall back one by one, so a file may change the colour alone and keep
    // the rest.
    if (value.contains("material")) {
        const Json& m = value["material"];
        const std::string at = Join(where, "material");
        if (!m.is_object())
            Fail(at, "expected an object");
        WarnUnknown(m, at, {"name", "shader", "color"});
        road.Material.Name = Text(m, "name", at, road.Material.Name);
        road.Material.Shader = Text(m, "shader", at, road.Material.Shader);
        road.Material.Color = ColorOf(m, "color", at, road.Material.Color);
    }
}

// Takes a short form, "collider": "pieces", and an object form that adds slices and resolution.
// Part sets the default kind beforehand; this call then overwrites it, and the short form leaves
// slices and resolution as they were.
void TrackPartReader::Collider(const Json& value, TrackPartData& part) const
{
    const std::string where = "collider";
    // Points at the value itself for the short form and at its "kind" member for the object form,
    // so both end in the same comparison below.
    const Json* kind = &value;
    if (value.is_object()) {
        WarnUnknown(value, where, {"kind", "slices", "resolution"});
        // The object form must name its kind, even if it is there just to change the slices; the
        // default kind is not taken over.
        if (!value.contains("kind"))
            Fail(Join(where, "kind"), "expected \"strip\", \"pieces\" or \"none\"");
        kind = &value["kind"];
        part.Collider.Slices = Integer(value, "slices", where, part.Collider.Slices);
        part.Collider.Resolution = Number(value, "resolution", where, static_cast<float>(part.Collider.Resolution));
        if (part.Collider.Slices < 1 || part.Collider.Slices > 64)
            Fail(Join(where, "slices"), "expected 1 to 64 slices");
        if (part.Collider.Resolution <= 0.0 || part.Collider.Resolution > 16.0)
            Fail(Join(where, "resolution"), "expected a resolution above 0 and at most 16");
    }
    // Asking a number or list for a string would throw the JSON library's own exception. Turning
    // such values into an empty name sends them to the last branch, where dump() can print a value
    // of whatever type: 5 gives "found 5".
    const std::string name = kind->is_string() ? kind->get<std::string>() : std::string();
    if (name == "strip")
        part.Collider.Kind = RoadColliderKind::Strip;
    else if (name == "pieces")
        part.Collider.Kind = RoadColliderKind::Pieces;
    else if (name == "none")
        part.Collider.Kind = RoadColliderKind::None;
    else
        Fail(where, "expected \"strip\", \"pieces\" or \"none\", found " + kind->dump());
}

// Needs the part as read so far, because "at" is measured against the road's length. Part
// therefore has to read the road before the volumes.
PartVolumeData TrackPartReader::Volume(const Json& v, const std::string& at, const TrackPartData& part) const
{
    if (!v.is_object())
        Fail(at, "expected a volume object");
    WarnUnknown(v, at, {"active", "name", "tag", "at", "offset", "size", "margin", "trigger"});
    PartVolumeData volume;
    volume.Active = Boolean(v, "active", at, true);
    // The empty fallback makes a missing tag and an empty one the same case, refused by one test.
    // The tag is read before the name because the name falls back to it.
    volume.Tag = Text(v, "tag", at, "");
    if (volume.Tag.empty())
        Fail(Join(at, "tag"), "a volume needs a tag for the cars to react to");
    volume.Name = Text(v, "name", at, volume.Tag);
    volume.Trigger = Boolean(v, "trigger", at, true);

    // A null "at" counts as absent and leaves At empty, which later rules out a size of "road".
    if (v.contains("at") && !v["at"].is_null()) {
        if (!part.Road)
            Fail(Join(at, "at"), "metres along the road need a road; give an \"offset\" in the part instead");
        volume.At = Number(v, "at", at, 0.0f);
        float length = 0.0f;
        for (const RoadCourseStep& step : part.Road->Segments)
            length += step.Span();
        // The centimetre of slack absorbs rounding in the summed lengths: on a 40 m road 40.005 is
        // accepted and 41 is not.
        if (*volume.At < 0.0f || *volume.At > length + 0.01f)
            Fail(Join(at, "at"), "expected metres from the road's start, 0 to " + std::to_string(length));
    }
    if (v.contains("offset")) {
        volume.Offset = ReadVector(v["offset"], Join(at, "offset"));
        // Each axis is tested on its own, so the limit is a box around the origin and not a
        // distance from it.
        for (float c : {volume.Offset.x, volume.Offset.y, volume.Offset.z}) {
            if (std::fabs(c) > MaxRoadLength)
                Fail(Join(at, "offset"), "expected offsets within 10 km");
        }
    }

    if (!v.contains("size"))
        Fail(Join(at, "size"), "expected [x, y, z] in metres, x may be \"road\"");
    const Json& size = v["size"];
    const std::string sizeAt = Join(at, "size");
    // Comparing a number with "road" is simply false, so ordinary sizes fall through to
    // ReadVector, as do lists of the wrong length, which are refused there.
    if (size.is_array() && size.size() == 3 && size[0] == "road") {
        volume.SpansRoad = true;
        // X stays 0 as a placeholder, since the file gives no width here; SpansRoad tells the
        // reader of this data not to use it as one.
        volume.Size = Engine::Vector3(0.0f, ToFloat(size[1], sizeAt), ToFloat(size[2], sizeAt));
    } else {
        volume.Size = ReadVector(size, sizeAt);
    }
    // A 1 stands in for the placeholder width, which would otherwise fail the test for sizes above
    // 0. Writing the test as !(c > 0) also refuses a NaN, for which c <= 0 would be false.
    for (float c : {volume.SpansRoad ? 1.0f : volume.Size.x, volume.Size.y, volume.Size.z}) {
        if (!(c > 0.0f) || c > MaxVolumeSize)
            Fail(sizeAt, "expected sizes above 0 and at most 1000 m");
    }
    // Has to come after "at" has been read; an "offset" alone gives no place on the road to span.
    if (volume.SpansRoad && !volume.At)
        Fail(sizeAt, "a volume across the road (\"road\") needs \"at\" metres along it");

    volume.Margin = Number(v, "margin", at, 0.0f);
    if (volume.Margin < 0.0f || volume.Margin > MaxVolumeMargin)
        Fail(Join(at, "margin"), "expected 0 to 100 m each side");
    // Tests for the key and not its value, so even "margin": 0 is refused on a volume with a fixed
    // width.
    if (v.contains("margin") && !volume.SpansRoad)
        Fail(Join(at, "margin"), "a margin widens a volume across the road only (size [\"road\", y, z])");
    return volume;
}

// Reads the sections in order of dependence: the kind and road settle the default collider, the
// road's length bounds the waypoints, volumes and coin spawns, and the materials come before the
// splines whose layers name them. The first problem ends the read by throwing, so a caller gets a
// whole part or none.
TrackPartData TrackPartReader::Part(const Json& root, std::string name) const
{
    if (!root.is_object())
        Fail("", "a part file holds one JSON object");
    TrackPartData part;
    part.Name = std::move(name);

    // A file without "kind" is a race part.
    const std::string kind = Text(root, "kind", "", "race");
    if (kind == "start")
        part.Kind = TrackPartKind::Start;
    else if (kind == "race")
        part.Kind = TrackPartKind::Race;
    else if (kind == "finish")
        part.Kind = TrackPartKind::Finish;
    else
        Fail("kind", "expected \"start\", \"race\" or \"finish\", found \"" + kind + "\"");
    part.DefaultOffset = Boolean(root, "defaultOffset", "", true);

    if (root.contains("road"))
        part.Road = Road(root["road"]);
    // Set before the "collider" key is read so that the file can override it. A part without road
    // skips this and keeps the collider kind it was created with.
    if (part.Road)
        part.Collider.Kind = part.Kind == TrackPartKind::Start ? RoadColliderKind::Strip : RoadColliderKind::Pieces;
    if (root.contains("collider"))
        Collider(root["collider"], part);
    // Tested once the default and the file's own choice are both in, so "pieces" without a road
    // fails while "none" passes.
    if (part.Collider.Kind != RoadColliderKind::None && !part.Road)
        Fail("collider", "a road collider needs a road");

    if (root.contains("gaps")) {
        const Json& gaps = root["gaps"];
        if (!gaps.is_array())
            Fail("gaps", "expected an array of [from, to]");
        for (std::size_t i = 0; i < gaps.size(); ++i) {
            const std::string at = "gaps[" + std::to_string(i) + "]";
            // Range takes both [0.4, 0.5] and {"from": 0.7, "to": 0.72}. Gaps are fractions of the
            // road, unlike the reserved path stretches below, which are metres.
            const auto [from, to] = Range(gaps[i], at);
            if (from < 0.0f || to > 1.0f)
                Fail(at, "gaps lie within 0..1 of the road");
            part.Gaps.push_back(RoadGap{from, to});
        }
        // The surface is cut only between stretches of road; with none
        // left it would stand whole over a road without collision.
        if (part.Road && !part.Gaps.empty() && RoadGaps::SegmentsBetween(part.Gaps).empty())
            Fail("gaps", "the gaps leave no road; a part without road has no \"road\" key");
    }

    // A boolean switches the path on or off. The object form leaves HasPath as it stands and just
    // adds the reserved stretches.
    if (root.contains("path")) {
        const Json& path = root["path"];
        if (path.is_boolean()) {
            part.HasPath = path.get<bool>();
        } else if (path.is_object()) {
            WarnUnknown(path, "path", {"reserved"});
            if (path.contains("reserved")) {
                const Json& reserved = path["reserved"];
                if (!reserved.is_array())
                    Fail("path.reserved", "expected an array of [begin, end] in metres");
                for (std::size_t i = 0; i < reserved.size(); ++i) {
                    const auto [begin, end] = Range(reserved[i], "path.reserved[" + std::to_string(i) + "]");
                    part.Reserved.push_back(PathSegment{begin, end});
                }
            }
        } else {
            Fail("path", "expected true, false or {\"reserved\": [...]}");
        }
    }
    // Without a road the path is dropped quietly, even for "path": true; this is a correction and
    // not an error.
    if (part.HasPath && !part.Road)
        part.HasPath = false;

    if (root.contains("gate")) {
        const Json& gate = root["gate"];
        PartGateData data;
        // A bare number is short for an object with nothing but "at"; the gate then keeps its
        // default line height and depth.
        if (gate.is_number()) {
            data.At = ToFloat(gate, "gate");
        } else if (gate.is_object()) {
            WarnUnknown(gate, "gate", {"active", "at", "lineHeight", "lineDepth"});
            data.Active = Boolean(gate, "active", "gate", true);
            data.At = Number(gate, "at", "gate", 0.0f);
            data.LineHeight = Number(gate, "lineHeight", "gate", data.LineHeight);
            data.LineDepth = Number(gate, "lineDepth", "gate", data.LineDepth);
        } else {
            Fail("gate", "expected metres along the road or {\"at\": metres}");
        }
        if (!std::isfinite(data.At) || data.At < 0.0f)
            Fail("gate.at", "expected metres from the road's start, at least 0");
        part.Gate = data;
    }

    if (root.contains("waypoints")) {
        const Json& w = root["waypoints"];
        if (!w.is_object())
            Fail("waypoints", "expected an object");
        WarnUnknown(w, "waypoints", {"spacing", "free", "points"});
        // Filled as a local and stored at the end, so part.Waypoints is set just when the file has
        // the key, even if the object is empty.
        PartWaypointsData data;
        data.Spacing = Number(w, "spacing", "waypoints", data.Spacing);
        if (data.Spacing < 1.0f)
            Fail("waypoints.spacing", "waypoints must lie at least 1 m apart");
        if (w.contains("free")) {
            const Json& free = w["free"];
            if (!free.is_array() || free.empty())
                Fail("waypoints.free", "expected a list of {\"at\": metres, \"offset\": metres}");
            if (free.size() > 1000)
                Fail("waypoints.free", "more than 1000 waypoints on one part");
            for (std::size_t i = 0; i < free.size(); ++i) {
                const std::string at = "waypoints.free[" + std::to_string(i) + "]";
                if (!free[i].is_object())
                    Fail(at, "expected an object");
                WarnUnknown(free[i], at, {"at", "offset"});
                PartFreeWaypointData point;
                // The fallback of -1 lies outside the allowed range, so a point without "at" is
                // refused by the range test and needs no check of its own.
                point.At = Number(free[i], "at", at, -1.0f);
                point.Offset = Number(free[i], "offset", at, 0.0f);
                if (point.At < 0.0f || point.At > RoadLength(part) + 0.01f)
                    Fail(Join(at, "at"), "expected metres along the road, 0 to " + std::to_string(RoadLength(part)));
                // Strictly increasing: 20 followed by 20 is refused. The first point has no
                // predecessor, and back() must not be called on an empty list, hence the order of
                // the two conditions.
                if (!data.Free.empty() && point.At <= data.Free.back().At)
                    Fail(Join(at, "at"), "free waypoints follow the road: each further along than the last");
                // Shares its 100 m limit with the volume margin, so changing that constant moves
                // both.
                if (std::fabs(point.Offset) > MaxVolumeMargin)
                    Fail(Join(at, "offset"), "expected at most 100 m to either side");
                data.Free.push_back(point);
            }
        }
        if (w.contains("points")) {
            const Json& points = w["points"];
            if (!points.is_array())
                Fail("waypoints.points", "expected an array");
            for (std::size_t i = 0; i < points.size(); ++i) {
                const std::string at = "waypoints.points[" + std::to_string(i) + "]";
                const Json& p = points[i];
                if (!p.is_object())
                    Fail(at, "expected an object");
                WarnUnknown(p, at, {"index", "customOffset", "extraRadius", "shortcut", "alternatives"});
                PartWaypointData point;
                // The fallback 0 is below the first valid number, so a missing index fails the
                // next test.
                point.Index = Integer(p, "index", at, 0);
                if (point.Index < 1)
                    Fail(Join(at, "index"), "waypoints are numbered from 1");
                point.CustomOffset = Number(p, "customOffset", at, 0.0f);
                point.ExtraRadius = Number(p, "extraRadius", at, 0.0f);
                point.Shortcut = Integer(p, "shortcut", at, 0);
                if (p.contains("alternatives")) {
                    if (!p["alternatives"].is_array())
                        Fail(Join(at, "alternatives"), "expected an array of waypoint indices");
                    for (const Json& a : p["alternatives"]) {
                        // Compared as long long before the value is narrowed: read directly as
                        // int, 4294967297 could turn into 1 and pass. The type test comes first so
                        // that a string never reaches get.
                        if (!a.is_number_integer() || a.get<long long>() < 1 || a.get<long long>() > 100000)
                            Fail(Join(at, "alternatives"), "expected waypoint indices from 1");
                        point.Alternatives.push_back(a.get<int>());
                    }
                }
                data.Overrides.push_back(point);
            }
        }
        part.Waypoints = data;
    }

    if (root.contains("volumes")) {
        const Json& volumes = root["volumes"];
        if (!volumes.is_array())
            Fail("volumes", "expected an array of volumes");
        // Counted before the entries are read, so an oversized list is refused without building
        // its volumes.
        if (volumes.size() > MaxVolumes)
            Fail("volumes", "more than 256 volumes on one part");
        for (std::size_t i = 0; i < volumes.size(); ++i)
            part.Volumes.push_back(Volume(volumes[i], "volumes[" + std::to_string(i) + "]", part));
    }

    if (root.contains("materials"))
        Materials(root["materials"], part);
    if (root.contains("splines"))
        Splines(root["splines"], part);
    if (root.contains("objects"))
        Objects(root["objects"], part);
    if (root.contains("curves"))
        Curves(root["curves"], part);
    if (root.contains("coinSpawns")) {
        const Json& spawns = root["coinSpawns"];
        if (!spawns.is_array())
            Fail("coinSpawns", "expected a list of metres along the road");
        // Stands before the loop, so even an empty list is refused on a part without road.
        if (!part.Road)
            Fail("coinSpawns", "metres along the road need a road");
        for (std::size_t i = 0; i < spawns.size(); ++i) {
            const std::string at = "coinSpawns[" + std::to_string(i) + "]";
            const float metres = ToFloat(spawns[i], at);
            if (metres < 0.0f || metres > RoadLength(part) + 0.01f)
                Fail(at, "expected metres from the road's start, 0 to " + std::to_string(RoadLength(part)));
            part.CoinSpawns.push_back(metres);
        }
    }

    // Feature slots are stored as compact JSON text without looking inside; their contents are
    // left to the code that builds them.
    for (const auto& [key, value] : root.items()) {
        if (TrackPartLoader::IsFeatureSlot(key))
            part.Features[key] = value.dump();
    }
    // Repeats the slot names from FeatureSlotNames by hand. A new slot has to be added in both
    // places, or it would be kept as a feature and still logged as unknown.
    WarnUnknown(root, "",
        {"kind", "defaultOffset", "road", "collider", "gaps", "path", "gate", "waypoints", "volumes", "materials",
            "splines", "objects", "curves", "coinSpawns", "driftZones", "driftZoneGates", "autoDriftZones", "coins",
            "borders", "curbs", "ramps", "props", "scenery"});
    return part;
}

} // namespace detail

namespace {

// The size is written out, so a tenth name does not compile until it is raised, and raising it too
// far leaves empty entries that match an empty key.
constexpr std::array<std::string_view, 9> FeatureSlotNames
    = {"driftZones", "driftZoneGates", "autoDriftZones", "coins", "borders", "curbs", "ramps", "props", "scenery"};

// "Track/Parts/Hairpin" gives "Hairpin", and a path without a slash comes back whole. The result
// is a copy, so it does not depend on the caller's text staying alive.
std::string LastSegment(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

bool TrackPartLoader::IsFeatureSlot(std::string_view key)
{
    // An exact, case-sensitive match over a handful of names.
    for (std::string_view slot : FeatureSlotNames) {
        if (slot == key)
            return true;
    }
    return false;
}

std::span<const std::string_view> TrackPartLoader::FeatureSlots()
{
    // The span views an array with static lifetime, so callers may keep it.
    return FeatureSlotNames;
}

// The full path goes to the reader for its messages, while the part itself is named after the last
// segment alone.
TrackPartData TrackPartLoader::Parse(std::string_view path, std::string_view jsonText)
{
    const detail::TrackPartReader reader{std::string(path)};
    // Throws the AssetError naming the file for text that is not one JSON
    // object (a number past the double range included).
    const detail::Json root = Engine::detail::ParseRecordText(path, jsonText);
    return reader.Part(root, LastSegment(path));
}

} // namespace CodeBase::Logic::Track
