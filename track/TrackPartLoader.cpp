// Part template files: JSON into TrackPartData, with every problem reported
// as an AssetError that names the file and the field.
#include "track/TrackPartLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>


#include "core/detail/JsonRecordReader.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "track/RoadGaps.h"

namespace CodeBase::Logic::Track {

using StaticData::detail::Json;
using StaticData::detail::JsonRecordReader;

namespace {

constexpr float MaxRoadLength = 10000.0f; // metres
constexpr double MaxRoadPoints = 5000.0; // spline control points of one road
constexpr std::size_t MaxVolumes = 256; // authored boxes on one part
constexpr float MaxVolumeSize = 1000.0f; // metres along any axis
constexpr float MaxVolumeMargin = 100.0f; // metres each side of the road
constexpr std::size_t MaxSplines = 32; // extra splines of one part, layers of one spline
constexpr std::size_t MaxMaterials = 32;

constexpr std::array<std::string_view, 9> FeatureSlots
    = {"driftZones", "driftZoneGates", "autoDriftZones", "coins", "borders", "curbs", "ramps", "props", "scenery"};

// Field reads go through the record reader the static data uses; a part
// file is stricter than a record, though: the reader's first problem refuses
// the part (a road half read would build a different track), reported as the
// loader's AssetError naming the field.
class Reader {
public:
    explicit Reader(std::string path)
        : _path(std::move(path))
    {
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const
    {
        throw Engine::AssetError(_path, field, problem);
    }

    void WarnUnknown(const Json& object, const std::string& where, std::initializer_list<std::string_view> known) const
    {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known)
                found = found || k == key;
            if (!found)
                Engine::Log::Warning("Track", _path + ": " + Join(where, key) + ": unknown key, ignored");
        }
    }

    static std::string Join(const std::string& where, const std::string& key)
    {
        return where.empty() ? key : where + "." + key;
    }

    // Reads one field of `object` with the record reader; null counts as
    // absent. Its problem, if any, refuses the part.
    template <typename T, typename Read>
    T Field(const Json& object, const char* key, const std::string& where, T value, Read read) const
    {
        if (!object.is_object() || !object.contains(key) || object[key].is_null())
            return value;
        std::vector<std::string> problems;
        JsonRecordReader fields(object, where, problems);
        read(fields, key, value);
        // Nested records (a curve's keys) report their unknown keys too:
        // those are logged and skipped, as everywhere in a part file.
        constexpr std::string_view Unknown = ": unknown field";
        for (const std::string& problem : problems) {
            if (!problem.ends_with(Unknown))
                FailWith(problem);
        }
        for (const std::string& problem : problems) {
            const std::string_view field = std::string_view(problem).substr(0, problem.size() - Unknown.size());
            Engine::Log::Warning("Track",
                _path + ": " + std::string(field.starts_with('.') ? field.substr(1) : field) + ": unknown key, ignored");
        }
        return value;
    }

    // "<where>.<field>: <problem>" from the record reader, as the loader's error.
    [[noreturn]] void FailWith(const std::string& problem) const
    {
        std::string text = problem;
        if (!text.empty() && text.front() == '.')
            text.erase(0, 1);
        const std::size_t colon = text.find(": ");
        if (colon == std::string::npos)
            Fail("", text);
        Fail(text.substr(0, colon), text.substr(colon + 2));
    }

    float Number(const Json& object, const char* key, const std::string& where, float fallback) const
    {
        return Field(object, key, where, fallback,
            [](JsonRecordReader& r, const char* k, float& v) { r.Float(k, v); });
    }

    // A bare JSON number (an element of a list) as a float.
    float ToFloat(const Json& value, const std::string& where) const
    {
        const Json holder = Json::object({{"value", value}});
        std::vector<std::string> problems;
        JsonRecordReader fields(holder, where, problems);
        float number = 0.0f;
        fields.Float("value", number);
        if (!problems.empty()) {
            const std::string& problem = problems.front();
            Fail(where, problem.substr(problem.find(": ") + 2));
        }
        return number;
    }

    std::optional<float> OptionalNumber(const Json& object, const char* key, const std::string& where) const
    {
        if (!object.contains(key) || object[key].is_null())
            return std::nullopt;
        return Number(object, key, where, 0.0f);
    }

    int Integer(const Json& object, const char* key, const std::string& where, int fallback) const
    {
        const int number
            = Field(object, key, where, fallback, [](JsonRecordReader& r, const char* k, int& v) { r.Int(k, v); });
        if (number < -1000000 || number > 1000000)
            Fail(Join(where, key), "number out of range");
        return number;
    }

    bool Boolean(const Json& object, const char* key, const std::string& where, bool fallback) const
    {
        return Field(object, key, where, fallback, [](JsonRecordReader& r, const char* k, bool& v) { r.Bool(k, v); });
    }

    std::string Text(const Json& object, const char* key, const std::string& where, std::string fallback) const
    {
        return Field(object, key, where, std::move(fallback),
            [](JsonRecordReader& r, const char* k, std::string& v) { r.String(k, v); });
    }

    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
    Engine::Color ColorOf(const Json& object, const char* key, const std::string& where, Engine::Color fallback) const
    {
        return Field(object, key, where, fallback,
            [](JsonRecordReader& r, const char* k, Engine::Color& v) { r.Color(k, v); });
    }

    // [from, to] or {"from": f, "to": t}
    std::pair<float, float> Range(const Json& value, const std::string& where) const
    {
        if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
            return {ToFloat(value[0], where), ToFloat(value[1], where)};
        if (value.is_object() && value.contains("from") && value.contains("to"))
            return {Number(value, "from", where, 0.0f), Number(value, "to", where, 0.0f)};
        Fail(where, "expected [from, to] or {\"from\": .., \"to\": ..}, found " + value.dump());
    }

    RoadCourseStep Segment(const Json& value, const std::string& where) const
    {
        if (!value.is_object())
            Fail(where, "expected a segment object, found " + value.dump());
        WarnUnknown(value, where, {"straight", "arc", "angle", "bank", "width", "rise"});
        RoadCourseStep step;
        const bool straight = value.contains("straight");
        const bool arc = value.contains("arc");
        if (straight == arc)
            Fail(where, "a segment is either {\"straight\": metres} or {\"arc\": radius, \"angle\": degrees}");
        if (straight) {
            step.Kind = RoadCourseStep::Shape::Straight;
            step.Length = Number(value, "straight", where, 0.0f);
        } else {
            step.Kind = RoadCourseStep::Shape::Arc;
            step.Radius = Number(value, "arc", where, 0.0f);
            if (!value.contains("angle"))
                Fail(Join(where, "angle"), "an arc needs an angle in degrees");
            step.Angle = Number(value, "angle", where, 0.0f);
        }
        step.Bank = OptionalNumber(value, "bank", where);
        step.WidthFactor = OptionalNumber(value, "width", where);
        step.Rise = Number(value, "rise", where, 0.0f);
        return step;
    }

    PartRoadData Road(const Json& value) const
    {
        const std::string where = "road";
        if (!value.is_object())
            Fail(where, "expected an object");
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
            for (std::size_t i = 0; i < tags.size(); ++i) {
                if (!tags[i].is_string() || tags[i].get<std::string>().empty())
                    Fail(Join(where, "stretchTags[" + std::to_string(i) + "]"), "expected a tag");
                road.StretchTags.push_back(tags[i].get<std::string>());
            }
        }
        if (road.Width <= 0.0f)
            Fail(Join(where, "width"), "the road width must be above 0");
        if (road.PointSpacing < 0.5f)
            Fail(Join(where, "pointSpacing"), "points must lie at least 0.5 m apart");
        if (road.SampleRate < 1 || road.SampleRate > 100)
            Fail(Join(where, "sampleRate"), "expected 1 to 100 samples per segment");

        if (!value.contains("segments") || !value["segments"].is_array())
            Fail(Join(where, "segments"), "expected an array of segments");
        const Json& segments = value["segments"];
        for (std::size_t i = 0; i < segments.size(); ++i)
            road.Segments.push_back(Segment(segments[i], Join(where, "segments[" + std::to_string(i) + "]")));
        if (const std::string problem = RoadCourse::Check(road.Segments); !problem.empty())
            Fail(Join(where, "segments"), problem);
        float length = 0.0f;
        for (const RoadCourseStep& step : road.Segments)
            length += step.Span();
        // Bounds on what one file can make the game build.
        if (length > MaxRoadLength)
            Fail(Join(where, "segments"), "the road is longer than 10 km");
        if (length / road.PointSpacing > 5000.0f)
            Fail(Join(where, "segments"), "the road is too long for its point spacing");
        // Counted as RoadCourse lays them out: arcs need a point every 15
        // degrees however short they are, and every segment needs one.
        double points = 0.0;
        for (const RoadCourseStep& step : road.Segments) {
            double pieces = std::max(1.0, std::ceil(step.Span() / road.PointSpacing - 1e-9));
            if (step.Kind == RoadCourseStep::Shape::Arc)
                pieces = std::max(pieces, std::ceil(std::abs(step.Angle) / RoadCourse::MaxArcStepDegrees - 1e-9));
            points += pieces;
        }
        if (points > MaxRoadPoints)
            Fail(Join(where, "segments"),
                "the road needs more than 5000 spline points (fewer segments, wider spacing or smaller turns)");

        if (value.contains("surface"))
            Surface(value["surface"], road);
        return road;
    }

    void Surface(const Json& value, PartRoadData& road) const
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
            road.Channels.clear();
            for (std::size_t i = 0; i < channels.size(); ++i) {
                const std::string at = Join(where, "channels[" + std::to_string(i) + "]");
                const Json& c = channels[i];
                if (!c.is_object())
                    Fail(at, "expected a channel object");
                WarnUnknown(c, at, {"name", "from", "to", "blocks"});
                PartSurfaceChannel channel;
                channel.Name = Text(c, "name", at, channel.Name);
                channel.From = Number(c, "from", at, 0.0f);
                channel.To = Number(c, "to", at, 1.0f);
                channel.Blocks = Integer(c, "blocks", at, 0);
                if (channel.From < 0.0 || channel.To > 1.0 || channel.To <= channel.From)
                    Fail(at, "expected 0 <= from < to <= 1");
                if (channel.Blocks < 0 || channel.Blocks > 10000)
                    Fail(Join(at, "blocks"), "expected 0 to 10000 blocks");
                road.Channels.push_back(channel);
            }
        }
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

    void Collider(const Json& value, TrackPartData& part) const
    {
        const std::string where = "collider";
        const Json* kind = &value;
        if (value.is_object()) {
            WarnUnknown(value, where, {"kind", "slices", "resolution"});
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

    Engine::Vector3 ReadVector(const Json& value, const std::string& where) const
    {
        if (!value.is_array() || value.size() != 3)
            Fail(where, "expected [x, y, z], found " + value.dump());
        return Engine::Vector3(ToFloat(value[0], where), ToFloat(value[1], where), ToFloat(value[2], where));
    }

    PartVolumeData Volume(const Json& v, const std::string& at, const TrackPartData& part) const
    {
        if (!v.is_object())
            Fail(at, "expected a volume object");
        WarnUnknown(v, at, {"active", "name", "tag", "at", "offset", "size", "margin", "trigger"});
        PartVolumeData volume;
        volume.Active = Boolean(v, "active", at, true);
        volume.Tag = Text(v, "tag", at, "");
        if (volume.Tag.empty())
            Fail(Join(at, "tag"), "a volume needs a tag for the cars to react to");
        volume.Name = Text(v, "name", at, volume.Tag);
        volume.Trigger = Boolean(v, "trigger", at, true);

        if (v.contains("at") && !v["at"].is_null()) {
            if (!part.Road)
                Fail(Join(at, "at"), "metres along the road need a road; give an \"offset\" in the part instead");
            volume.At = Number(v, "at", at, 0.0f);
            float length = 0.0f;
            for (const RoadCourseStep& step : part.Road->Segments)
                length += step.Span();
            if (*volume.At < 0.0f || *volume.At > length + 0.01f)
                Fail(Join(at, "at"), "expected metres from the road's start, 0 to " + std::to_string(length));
        }
        if (v.contains("offset")) {
            volume.Offset = ReadVector(v["offset"], Join(at, "offset"));
            for (float c : {volume.Offset.x, volume.Offset.y, volume.Offset.z}) {
                if (std::fabs(c) > MaxRoadLength)
                    Fail(Join(at, "offset"), "expected offsets within 10 km");
            }
        }

        if (!v.contains("size"))
            Fail(Join(at, "size"), "expected [x, y, z] in metres, x may be \"road\"");
        const Json& size = v["size"];
        const std::string sizeAt = Join(at, "size");
        if (size.is_array() && size.size() == 3 && size[0] == "road") {
            volume.SpansRoad = true;
            volume.Size = Engine::Vector3(0.0f, ToFloat(size[1], sizeAt), ToFloat(size[2], sizeAt));
        } else {
            volume.Size = ReadVector(size, sizeAt);
        }
        for (float c : {volume.SpansRoad ? 1.0f : volume.Size.x, volume.Size.y, volume.Size.z}) {
            if (!(c > 0.0f) || c > MaxVolumeSize)
                Fail(sizeAt, "expected sizes above 0 and at most 1000 m");
        }
        if (volume.SpansRoad && !volume.At)
            Fail(sizeAt, "a volume across the road (\"road\") needs \"at\" metres along it");

        volume.Margin = Number(v, "margin", at, 0.0f);
        if (volume.Margin < 0.0f || volume.Margin > MaxVolumeMargin)
            Fail(Join(at, "margin"), "expected 0 to 100 m each side");
        if (v.contains("margin") && !volume.SpansRoad)
            Fail(Join(at, "margin"), "a margin widens a volume across the road only (size [\"road\", y, z])");
        return volume;
    }

    static float RoadLength(const TrackPartData& part)
    {
        float length = 0.0f;
        if (part.Road) {
            for (const RoadCourseStep& step : part.Road->Segments)
                length += step.Span();
        }
        return length;
    }

    void Materials(const Json& value, TrackPartData& part) const
    {
        if (!value.is_object())
            Fail("materials", "expected an object of materials by key");
        if (value.size() > MaxMaterials)
            Fail("materials", "more than 32 materials on one part");
        for (const auto& [key, m] : value.items()) {
            const std::string at = "materials." + key;
            if (!m.is_object())
                Fail(at, "expected a material object");
            WarnUnknown(m, at, {"name", "shader", "color"});
            PartMaterial material;
            material.Name = Text(m, "name", at, key);
            material.Shader = Text(m, "shader", at, material.Shader);
            material.Color = ColorOf(m, "color", at, material.Color);
            part.Materials[key] = material;
        }
    }

    PartLayerChannelData Layer(const Json& c, const std::string& at, const TrackPartData& part) const
    {
        if (!c.is_object())
            Fail(at, "expected a layer object");
        WarnUnknown(c, at,
            {"name", "material", "width", "extraWidth", "side", "offset", "height", "lift", "blockLength", "dash",
                "from", "to"});
        PartLayerChannelData layer;
        layer.Name = Text(c, "name", at, layer.Name);
        layer.Material = Text(c, "material", at, "");
        if (!part.Materials.contains(layer.Material))
            Fail(Join(at, "material"), "'" + layer.Material + "' is not a key of \"materials\"");
        layer.Width = Number(c, "width", at, layer.Width);
        layer.ExtraWidth = Number(c, "extraWidth", at, layer.ExtraWidth);
        layer.Side = Number(c, "side", at, layer.Side);
        layer.Offset = Number(c, "offset", at, layer.Offset);
        layer.Height = Number(c, "height", at, layer.Height);
        layer.Lift = Number(c, "lift", at, layer.Lift);
        layer.BlockLength = Number(c, "blockLength", at, layer.BlockLength);
        layer.Dash = Number(c, "dash", at, layer.Dash);
        layer.From = Number(c, "from", at, 0.0f);
        layer.To = Number(c, "to", at, 1.0f);
        for (float v : {layer.Width, layer.ExtraWidth, layer.Side, layer.Offset, layer.Lift}) {
            if (std::fabs(v) > MaxVolumeSize)
                Fail(at, "expected sizes and offsets within 1000 m");
        }
        if (layer.Width < 0.0f || layer.Width * 30.0f + layer.ExtraWidth <= 0.0f)
            Fail(Join(at, "width"), "a layer needs a width above 0");
        if (!(layer.Height > 0.0f) || layer.Height > MaxVolumeSize)
            Fail(Join(at, "height"), "expected a height above 0 and at most 1000 m");
        if (layer.BlockLength < 0.25f)
            Fail(Join(at, "blockLength"), "blocks must be at least 0.25 m long");
        if (!(layer.Dash > 0.0f) || layer.Dash > 1.0f)
            Fail(Join(at, "dash"), "expected a dash share above 0 and at most 1");
        if (layer.From < 0.0 || layer.To > 1.0 || layer.To <= layer.From)
            Fail(at, "expected 0 <= from < to <= 1");
        return layer;
    }

    void Splines(const Json& value, TrackPartData& part) const
    {
        if (!value.is_array())
            Fail("splines", "expected a list of splines");
        if (value.size() > MaxSplines)
            Fail("splines", "more than 32 splines on one part");
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string at = "splines[" + std::to_string(i) + "]";
            const Json& v = value[i];
            if (!v.is_object())
                Fail(at, "expected a spline object");
            WarnUnknown(v, at,
                {"name", "active", "from", "to", "segments", "origin", "pointSpacing", "fitsWidth", "tag", "solid",
                    "layers"});
            PartSplineData spline;
            spline.Name = Text(v, "name", at, "");
            if (spline.Name.empty())
                Fail(Join(at, "name"), "a spline needs a name for the builders to find it by");
            if (spline.Name == "Road" || spline.Name == "Path")
                Fail(Join(at, "name"), "\"" + spline.Name + "\" is the part's own road");
            for (const PartSplineData& other : part.Splines) {
                if (other.Name == spline.Name)
                    Fail(Join(at, "name"), "another spline is named \"" + spline.Name + "\"");
            }
            spline.Active = Boolean(v, "active", at, true);
            spline.FitsWidth = Boolean(v, "fitsWidth", at, true);
            spline.Tag = Text(v, "tag", at, "");
            spline.Solid = Boolean(v, "solid", at, false);
            if (spline.Solid && spline.Tag.empty())
                Fail(Join(at, "tag"), "a solid spline needs a tag for the cars to react to");
            spline.FollowsRoad = !v.contains("segments");
            if (spline.FollowsRoad) {
                if (!part.Road)
                    Fail(at, "a spline along the road needs a road; give it \"segments\" of its own");
                const float length = RoadLength(part);
                spline.From = Number(v, "from", at, 0.0f);
                spline.To = OptionalNumber(v, "to", at);
                const float to = spline.To.value_or(length);
                if (spline.From < 0.0f || to > length + 0.01f || to - spline.From < 1.0f)
                    Fail(at, "expected 0 <= from < to <= " + std::to_string(length) + " metres, at least 1 m apart");
            } else {
                spline.PointSpacing = Number(v, "pointSpacing", at, spline.PointSpacing);
                if (spline.PointSpacing < 0.5f)
                    Fail(Join(at, "pointSpacing"), "points must lie at least 0.5 m apart");
                const Json& segments = v["segments"];
                if (!segments.is_array())
                    Fail(Join(at, "segments"), "expected an array of segments");
                for (std::size_t k = 0; k < segments.size(); ++k)
                    spline.Segments.push_back(
                        Segment(segments[k], Join(at, "segments[" + std::to_string(k) + "]")));
                // A spline of its own need not chain, only be a buildable course.
                if (const std::string problem = RoadCourse::CheckShape(spline.Segments); !problem.empty())
                    Fail(Join(at, "segments"), problem);
                float length = 0.0f;
                for (const RoadCourseStep& step : spline.Segments)
                    length += step.Span();
                if (length > MaxRoadLength || length / spline.PointSpacing > 5000.0f)
                    Fail(Join(at, "segments"), "the spline is too long for its point spacing");
                if (v.contains("origin")) {
                    spline.Origin = ReadVector(v["origin"], Join(at, "origin"));
                    for (float c : {spline.Origin.x, spline.Origin.y, spline.Origin.z}) {
                        if (std::fabs(c) > MaxRoadLength)
                            Fail(Join(at, "origin"), "expected a point within 10 km");
                    }
                }
            }
            if (v.contains("layers")) {
                const Json& layers = v["layers"];
                if (!layers.is_array())
                    Fail(Join(at, "layers"), "expected a list of layers");
                if (layers.size() > MaxSplines)
                    Fail(Join(at, "layers"), "more than 32 layers on one spline");
                for (std::size_t k = 0; k < layers.size(); ++k)
                    spline.Layers.push_back(Layer(layers[k], Join(at, "layers[" + std::to_string(k) + "]"), part));
            }
            if (spline.Solid && spline.Layers.empty())
                Fail(Join(at, "solid"), "a solid spline needs layers to collide with");
            part.Splines.push_back(std::move(spline));
        }
    }

    // {"RampProfile": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0.4}, ...]}
    void Curves(const Json& value, TrackPartData& part) const
    {
        if (!value.is_object())
            Fail("curves", "expected an object of curves by name");
        if (value.size() > MaxMaterials)
            Fail("curves", "more than 32 curves on one part");
        for (const auto& [name, keys] : value.items()) {
            const std::string at = "curves." + name;
            if (!keys.is_array() || keys.empty())
                Fail(at, "expected a list of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
            if (keys.size() > 1000)
                Fail(at, "more than 1000 keys in one curve");
            part.Curves[name] = Field(value, name.c_str(), "curves", Engine::AnimationCurve{},
                [](JsonRecordReader& r, const char* k, Engine::AnimationCurve& c) { r.Curve(k, c); });
        }
    }

    void Objects(const Json& value, TrackPartData& part) const
    {
        if (!value.is_array())
            Fail("objects", "expected a list of objects");
        if (value.size() > MaxVolumes)
            Fail("objects", "more than 256 objects on one part");
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string at = "objects[" + std::to_string(i) + "]";
            const Json& v = value[i];
            if (!v.is_object())
                Fail(at, "expected an object");
            WarnUnknown(v, at, {"name", "active", "at", "offset", "yaw", "template", "prefab"});
            PartObjectData object;
            object.Active = Boolean(v, "active", at, true);
            if (v.contains("at") && !v["at"].is_null()) {
                if (!part.Road)
                    Fail(Join(at, "at"), "metres along the road need a road; give an \"offset\" in the part instead");
                object.At = Number(v, "at", at, 0.0f);
                if (*object.At < 0.0f || *object.At > RoadLength(part) + 0.01f)
                    Fail(Join(at, "at"), "expected metres from the road's start, 0 to " + std::to_string(RoadLength(part)));
            }
            if (v.contains("offset")) {
                object.Offset = ReadVector(v["offset"], Join(at, "offset"));
                for (float c : {object.Offset.x, object.Offset.y, object.Offset.z}) {
                    if (std::fabs(c) > MaxRoadLength)
                        Fail(Join(at, "offset"), "expected offsets within 10 km");
                }
            }
            object.Yaw = Number(v, "yaw", at, 0.0f);
            const bool hasTree = v.contains("template");
            const bool hasPrefab = v.contains("prefab");
            if (hasTree == hasPrefab)
                Fail(at, "an object is either {\"template\": {...}} or {\"prefab\": \"path\"}");
            if (hasTree) {
                if (!v["template"].is_object())
                    Fail(Join(at, "template"), "expected an object tree");
                object.Tree = v["template"].dump();
            } else {
                const std::string prefab = Text(v, "prefab", at, "");
                if (prefab.empty())
                    Fail(Join(at, "prefab"), "expected the resource path of a template");
                object.Tree = Json::object({{"prefab", prefab}}).dump();
            }
            object.Name = Text(v, "name", at, "Object " + std::to_string(i + 1));
            part.Objects.push_back(std::move(object));
        }
    }

    TrackPartData Part(const Json& root, std::string name) const
    {
        if (!root.is_object())
            Fail("", "a part file holds one JSON object");
        TrackPartData part;
        part.Name = std::move(name);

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
        if (part.Road)
            part.Collider.Kind = part.Kind == TrackPartKind::Start ? RoadColliderKind::Strip : RoadColliderKind::Pieces;
        if (root.contains("collider"))
            Collider(root["collider"], part);
        if (part.Collider.Kind != RoadColliderKind::None && !part.Road)
            Fail("collider", "a road collider needs a road");

        if (root.contains("gaps")) {
            const Json& gaps = root["gaps"];
            if (!gaps.is_array())
                Fail("gaps", "expected an array of [from, to]");
            for (std::size_t i = 0; i < gaps.size(); ++i) {
                const std::string at = "gaps[" + std::to_string(i) + "]";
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
        if (part.HasPath && !part.Road)
            part.HasPath = false;

        if (root.contains("gate")) {
            const Json& gate = root["gate"];
            PartGateData data;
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
                    point.At = Number(free[i], "at", at, -1.0f);
                    point.Offset = Number(free[i], "offset", at, 0.0f);
                    if (point.At < 0.0f || point.At > RoadLength(part) + 0.01f)
                        Fail(Join(at, "at"), "expected metres along the road, 0 to " + std::to_string(RoadLength(part)));
                    if (!data.Free.empty() && point.At <= data.Free.back().At)
                        Fail(Join(at, "at"), "free waypoints follow the road: each further along than the last");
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

        for (const auto& [key, value] : root.items()) {
            if (TrackPartLoader::IsFeatureSlot(key))
                part.Features[key] = value.dump();
        }
        WarnUnknown(root, "",
            {"kind", "defaultOffset", "road", "collider", "gaps", "path", "gate", "waypoints", "volumes", "materials",
                "splines", "objects", "curves", "coinSpawns", "driftZones",
                "driftZoneGates", "autoDriftZones", "coins", "borders", "curbs", "ramps", "props", "scenery"});
        return part;
    }

private:
    std::string _path;
};

std::string LastSegment(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

bool TrackPartLoader::IsFeatureSlot(std::string_view key)
{
    for (std::string_view slot : FeatureSlots) {
        if (slot == key)
            return true;
    }
    return false;
}

TrackPartData TrackPartLoader::Parse(std::string_view path, std::string_view jsonText)
{
    const Reader reader{std::string(path)};
    // Throws the AssetError naming the file for text that is not one JSON
    // object (a number past the double range included).
    const Json root = StaticData::detail::ParseRecordText(path, jsonText);
    return reader.Part(root, LastSegment(path));
}

} // namespace CodeBase::Logic::Track
