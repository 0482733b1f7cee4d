#pragma once

// Internal to the part loader (it makes nlohmann-json complete): include it
// from .cpp files only.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "track/TrackPartData.h"

namespace CodeBase::Logic::Track::detail {

using Engine::detail::Json;
using Engine::detail::JsonRecordReader;

constexpr float MaxRoadLength = 10000.0f; // metres
constexpr double MaxRoadPoints = 5000.0; // spline control points of one road
constexpr std::size_t MaxVolumes = 256; // authored boxes (and objects) on one part
constexpr float MaxVolumeSize = 1000.0f; // metres along any axis
constexpr float MaxVolumeMargin = 100.0f; // metres each side of the road
constexpr std::size_t MaxSplines = 32; // extra splines of one part, layers of one spline
constexpr std::size_t MaxMaterials = 32; // materials (and curves) of one part

// Reads one part file's JSON into TrackPartData. Field reads go through the
// record reader the static data uses; a part file is stricter than a record,
// though: the reader's first problem refuses the part (a road half read would
// build a different track), reported as the loader's AssetError naming the
// field. Keys the format does not know are logged and skipped.
//
// The primitives live in TrackPartReader.cpp, the road, gate, waypoints and
// volumes in TrackPartLoader.cpp, the looks and scenery (materials, splines,
// objects, curves) in TrackPartDressing.cpp.
class TrackPartReader {
public:
    explicit TrackPartReader(std::string path);

    // --- primitives (TrackPartReader.cpp) ----------------------------------------------------
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    void WarnUnknown(const Json& object, const std::string& where, std::initializer_list<std::string_view> known) const;
    // "where.key" ("key" at the top).
    static std::string Join(const std::string& where, const std::string& key);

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
                _path + ": " + std::string(field.starts_with('.') ? field.substr(1) : field)
                    + ": unknown key, ignored");
        }
        return value;
    }

    // "<where>.<field>: <problem>" from the record reader, as the loader's error.
    [[noreturn]] void FailWith(const std::string& problem) const;
    float Number(const Json& object, const char* key, const std::string& where, float fallback) const;
    // A bare JSON number (an element of a list) as a float.
    float ToFloat(const Json& value, const std::string& where) const;
    std::optional<float> OptionalNumber(const Json& object, const char* key, const std::string& where) const;
    int Integer(const Json& object, const char* key, const std::string& where, int fallback) const;
    bool Boolean(const Json& object, const char* key, const std::string& where, bool fallback) const;
    std::string Text(const Json& object, const char* key, const std::string& where, std::string fallback) const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
    Engine::Color ColorOf(const Json& object, const char* key, const std::string& where, Engine::Color fallback) const;
    // [from, to] or {"from": f, "to": t}
    std::pair<float, float> Range(const Json& value, const std::string& where) const;
    // [x, y, z]
    Engine::Vector3 ReadVector(const Json& value, const std::string& where) const;
    // {"straight": metres} or {"arc": radius, "angle": degrees}, with bank, width and rise.
    RoadCourseStep Segment(const Json& value, const std::string& where) const;
    // Metres along the part's road (0 without a road).
    static float RoadLength(const TrackPartData& part);

    // --- the road, gate, waypoints and volumes (TrackPartLoader.cpp) --------------------------
    PartRoadData Road(const Json& value) const;
    void Surface(const Json& value, PartRoadData& road) const;
    void Collider(const Json& value, TrackPartData& part) const;
    PartVolumeData Volume(const Json& v, const std::string& at, const TrackPartData& part) const;

    // --- the looks and scenery (TrackPartDressing.cpp) ------------------------------------------
    void Materials(const Json& value, TrackPartData& part) const;
    PartLayerChannelData Layer(const Json& c, const std::string& at, const TrackPartData& part) const;
    void Splines(const Json& value, TrackPartData& part) const;
    // {"RampProfile": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0.4}, ...]}
    void Curves(const Json& value, TrackPartData& part) const;
    void Objects(const Json& value, TrackPartData& part) const;

    // --- the whole file ----------------------------------------------------------------------------
    TrackPartData Part(const Json& root, std::string name) const;

private:
    std::string _path;
};

} // namespace CodeBase::Logic::Track::detail
