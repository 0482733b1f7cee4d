// The looks and scenery of a part file: "materials", "splines" with their
// layers, "objects" and "curves".
#include <cmath>

#include "track/detail/TrackPartReader.h"

namespace CodeBase::Logic::Track::detail {

// Stores each material under its authored key. Layer looks its material up in part.Materials, so
// this has to run before Splines on the same part.
void TrackPartReader::Materials(const Json& value, TrackPartData& part) const
{
    // The readers here rely on Fail not returning: the lines after a check use the value as if it
    // had passed.
    if (!value.is_object())
        Fail("materials", "expected an object of materials by key");
    // The message spells the limit out as a number, so it has to change with MaxMaterials. Curves
    // shares the constant and has its own message.
    if (value.size() > MaxMaterials)
        Fail("materials", "more than 32 materials on one part");
    for (const auto& [key, m] : value.items()) {
        const std::string at = "materials." + key;
        if (!m.is_object())
            Fail(at, "expected a material object");
        WarnUnknown(m, at, {"name", "shader", "color"});
        PartMaterial material;
        // The key stands in for a missing name, so two materials share a name only when the file
        // makes them.
        material.Name = Text(m, "name", at, key);
        material.Shader = Text(m, "shader", at, material.Shader);
        material.Color = ColorOf(m, "color", at, material.Color);
        part.Materials[key] = material;
    }
}

// Reads one block row, with the PartLayerChannelData defaults standing in for absent keys. The
// part is used only to check the material key.
PartLayerChannelData TrackPartReader::Layer(const Json& c, const std::string& at, const TrackPartData& part) const
{
    if (!c.is_object())
        Fail(at, "expected a layer object");
    WarnUnknown(c, at,
        {"name", "material", "width", "extraWidth", "side", "offset", "height", "lift", "blockLength", "dash", "from",
            "to"});
    PartLayerChannelData layer;
    layer.Name = Text(c, "name", at, layer.Name);
    layer.Material = Text(c, "material", at, "");
    // The layer keeps the key, not the material, so an unknown key is refused here, where the
    // message can still point at the place in the file.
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
    // Width and Side are factors of the road width rather than metres, but share the limit. Height
    // is left out because it has a stricter check of its own below.
    for (float v : {layer.Width, layer.ExtraWidth, layer.Side, layer.Offset, layer.Lift}) {
        if (std::fabs(v) > MaxVolumeSize)
            Fail(at, "expected sizes and offsets within 1000 m");
    }
    // ExtraWidth may be negative as long as the sum stays above 0: width 1 with extraWidth -2
    // gives 28 and passes, width 0.1 with -4 gives -1 and fails. Width 0 is allowed for a row of
    // fixed metres, such as extraWidth 0.2.
    if (layer.Width < 0.0f || layer.Width * 30.0f + layer.ExtraWidth <= 0.0f)
        Fail(Join(at, "width"), "a layer needs a width above 0");
    // The negated comparison refuses NaN too, which a test for Height <= 0 would let through. The
    // same form guards Dash.
    if (!(layer.Height > 0.0f) || layer.Height > MaxVolumeSize)
        Fail(Join(at, "height"), "expected a height above 0 and at most 1000 m");
    // Caps a row at 4 blocks per metre.
    if (layer.BlockLength < 0.25f)
        Fail(Join(at, "blockLength"), "blocks must be at least 0.25 m long");
    if (!(layer.Dash > 0.0f) || layer.Dash > 1.0f)
        Fail(Join(at, "dash"), "expected a dash share above 0 and at most 1");
    if (layer.From < 0.0 || layer.To > 1.0 || layer.To <= layer.From)
        Fail(at, "expected 0 <= from < to <= 1");
    return layer;
}

// Needs part.Road and part.Materials filled in first: a spline along the road is measured against
// the road's length, and layers look up their materials. A spline joins the part only once it has
// passed its checks.
void TrackPartReader::Splines(const Json& value, TrackPartData& part) const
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
        // Feature builders find splines by name in one map that also holds these two, so an
        // authored spline must not take either name.
        if (spline.Name == "Road" || spline.Name == "Path")
            Fail(Join(at, "name"), "\"" + spline.Name + "\" is the part's own road");
        // part.Splines already holds the earlier entries of this list, so the second spline of a
        // pair with equal names is the one reported.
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
        // The presence of "segments" alone picks the kind. A spline with its own course ignores
        // "from" and "to", and one along the road ignores "origin" and "pointSpacing", without a
        // warning since the keys are known.
        spline.FollowsRoad = !v.contains("segments");
        if (spline.FollowsRoad) {
            if (!part.Road)
                Fail(at, "a spline along the road needs a road; give it \"segments\" of its own");
            const float length = RoadLength(part);
            spline.From = Number(v, "from", at, 0.0f);
            spline.To = OptionalNumber(v, "to", at);
            // The road's length stands in for a missing "to" only in this check; spline.To stays
            // empty, which means the road's end.
            const float to = spline.To.value_or(length);
            // On a 60 m road a "to" of 60.005 passes and 60.02 fails. A "from" of 59.5 without
            // "to" fails as well, since only 0.5 m is left.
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
                spline.Segments.push_back(Segment(segments[k], Join(at, "segments[" + std::to_string(k) + "]")));
            // A spline of its own need not chain, only be a buildable course.
            if (const std::string problem = RoadCourse::CheckShape(spline.Segments); !problem.empty())
                Fail(Join(at, "segments"), problem);
            float length = 0.0f;
            for (const RoadCourseStep& step : spline.Segments)
                length += step.Span();
            // The second test limits the number of points: at the smallest spacing of 0.5 m it
            // stops the course at 2500 m. The spacing check above keeps the divisor away from 0.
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
            // Layers share the splines' limit, so raising MaxSplines raises both.
            if (layers.size() > MaxSplines)
                Fail(Join(at, "layers"), "more than 32 layers on one spline");
            for (std::size_t k = 0; k < layers.size(); ++k)
                spline.Layers.push_back(Layer(layers[k], Join(at, "layers[" + std::to_string(k) + "]"), part));
        }
        // Can only be tested once the layers are read; an empty list counts as none.
        if (spline.Solid && spline.Layers.empty())
            Fail(Join(at, "solid"), "a solid spline needs layers to collide with");
        part.Splines.push_back(std::move(spline));
    }
}

// {"RampProfile": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0.4}, ...]}
void TrackPartReader::Curves(const Json& value, TrackPartData& part) const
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
        // Field gets the enclosing object and the key's name rather than keys, because the record
        // reader looks the value up by name itself.
        part.Curves[name] = Field(value, name.c_str(), "curves", Engine::AnimationCurve{},
            [](JsonRecordReader& r, const char* k, Engine::AnimationCurve& c) { r.Curve(k, c); });
    }
}

// Like Splines, this needs the road read first, as "at" is checked against its length.
void TrackPartReader::Objects(const Json& value, TrackPartData& part) const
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
        // A null "at" counts as absent, which leaves Offset a position in the part's own space.
        if (v.contains("at") && !v["at"].is_null()) {
            if (!part.Road)
                Fail(Join(at, "at"), "metres along the road need a road; give an \"offset\" in the part instead");
            object.At = Number(v, "at", at, 0.0f);
            // The road's very end is allowed, and 1 cm past it, so a length rounded up in the file
            // still passes.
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
        // Equal flags mean both keys or neither, and both cases are refused.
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
            // Wraps the path so that Tree holds the JSON text of an object in either form:
            // "Track/Cone" becomes {"prefab":"Track/Cone"}.
            object.Tree = Json::object({{"prefab", prefab}}).dump();
        }
        // Default names count from 1 while error paths count from 0, so objects[0] becomes "Object
        // 1". Unlike splines, objects may share a name.
        object.Name = Text(v, "name", at, "Object " + std::to_string(i + 1));
        part.Objects.push_back(std::move(object));
    }
}

} // namespace CodeBase::Logic::Track::detail
