/*
 * Turns the JSON of a track part into typed values: numbers, text, colours, ranges, vectors and
 * road segments. The scalar readers hand a key and a fallback to Field together with the record
 * reader call for their type, while ToFloat sends a bare list element through the same kind of
 * reader. Callers pass along their place in the document and Join extends it, so an error can name
 * the exact field. Bad input ends in Fail, which throws with the source path; an unknown key is
 * just a warning.
 */
#include "track/detail/TrackPartReader.h"

#include <cmath>
#include <limits>

#include "engine/assets/AssetError.h"

namespace CodeBase::Logic::Track::detail {

TrackPartReader::TrackPartReader(std::string path)
    : _path(std::move(path))
{
}

void TrackPartReader::Fail(const std::string& field, const std::string& problem) const
{
    throw Engine::AssetError(_path, field, problem);
}

void TrackPartReader::WarnUnknown(
    const Json& object, const std::string& where, std::initializer_list<std::string_view> known) const
{
    // A misspelt key such as "widht" is logged with its full place and reading goes on, so the
    // value it was meant to set keeps its default.
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known)
            found = found || k == key;
        if (!found)
            Engine::Log::Warning("Track", _path + ": " + Join(where, key) + ": unknown key, ignored");
    }
}

std::string TrackPartReader::Join(const std::string& where, const std::string& key)
{
    // At the top level where is empty, and the key stands alone rather than as ".key".
    return where.empty() ? key : where + "." + key;
}

// "<where>.<field>: <problem>" from the record reader, as the loader's error.
void TrackPartReader::FailWith(const std::string& problem) const
{
    std::string text = problem;
    // An empty where leaves a leading dot: ".width: expected a number" becomes field "width" and
    // problem "expected a number".
    if (!text.empty() && text.front() == '.')
        text.erase(0, 1);
    const std::size_t colon = text.find(": ");
    // Text without a separator is reported whole, with no field. Fail throws, so the split below
    // runs just when a colon was found.
    if (colon == std::string::npos)
        Fail("", text);
    Fail(text.substr(0, colon), text.substr(colon + 2));
}

float TrackPartReader::Number(const Json& object, const char* key, const std::string& where, float fallback) const
{
    return Field(object, key, where, fallback, [](JsonRecordReader& r, const char* k, float& v) { r.Float(k, v); });
}

// A bare JSON number (an element of a list) as a float.
float TrackPartReader::ToFloat(const Json& value, const std::string& where) const
{
    // The record reader looks values up by key, so the element is first put in an object under
    // "value".
    const Json holder = Json::object({{"value", value}});
    std::vector<std::string> problems;
    JsonRecordReader fields(holder, where, problems);
    float number = 0.0f;
    fields.Float("value", number);
    if (!problems.empty()) {
        // The reported text names the made-up "value" field, so everything up to the first ": " is
        // cut and where takes its place.
        const std::string& problem = problems.front();
        Fail(where, problem.substr(problem.find(": ") + 2));
    }
    return number;
}

std::optional<float> TrackPartReader::OptionalNumber(
    const Json& object, const char* key, const std::string& where) const
{
    // Absent and null both mean not authored, which stays distinct from an authored 0.
    if (!object.contains(key) || object[key].is_null())
        return std::nullopt;
    return Number(object, key, where, 0.0f);
}

int TrackPartReader::Integer(const Json& object, const char* key, const std::string& where, int fallback) const
{
    const int number
        = Field(object, key, where, fallback, [](JsonRecordReader& r, const char* k, int& v) { r.Int(k, v); });
    // Both limits are themselves allowed, and a fallback goes through the same check.
    if (number < -1000000 || number > 1000000)
        Fail(Join(where, key), "number out of range");
    return number;
}

bool TrackPartReader::Boolean(const Json& object, const char* key, const std::string& where, bool fallback) const
{
    return Field(object, key, where, fallback, [](JsonRecordReader& r, const char* k, bool& v) { r.Bool(k, v); });
}

std::string TrackPartReader::Text(
    const Json& object, const char* key, const std::string& where, std::string fallback) const
{
    return Field(object, key, where, std::move(fallback),
        [](JsonRecordReader& r, const char* k, std::string& v) { r.String(k, v); });
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
Engine::Color TrackPartReader::ColorOf(
    const Json& object, const char* key, const std::string& where, Engine::Color fallback) const
{
    return Field(
        object, key, where, fallback, [](JsonRecordReader& r, const char* k, Engine::Color& v) { r.Color(k, v); });
}

// [from, to] or {"from": f, "to": t}
std::pair<float, float> TrackPartReader::Range(const Json& value, const std::string& where) const
{
    // An array of another size, or with a non-number in it, falls through to the failure at the
    // end. The order of the two values is not checked here.
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        return {ToFloat(value[0], where), ToFloat(value[1], where)};
    if (value.is_object() && value.contains("from") && value.contains("to"))
        return {Number(value, "from", where, 0.0f), Number(value, "to", where, 0.0f)};
    Fail(where, "expected [from, to] or {\"from\": .., \"to\": ..}, found " + value.dump());
}

RoadCourseStep TrackPartReader::Segment(const Json& value, const std::string& where) const
{
    if (!value.is_object())
        Fail(where, "expected a segment object, found " + value.dump());
    WarnUnknown(value, where, {"straight", "arc", "angle", "bank", "width", "rise"});
    RoadCourseStep step;
    const bool straight = value.contains("straight");
    const bool arc = value.contains("arc");
    // Equal flags mean both keys or neither, and each case is an error. Presence decides, not the
    // value.
    if (straight == arc)
        Fail(where, "a segment is either {\"straight\": metres} or {\"arc\": radius, \"angle\": degrees}");
    if (straight) {
        step.Kind = RoadCourseStep::Shape::Straight;
        step.Length = Number(value, "straight", where, 0.0f);
    } else {
        step.Kind = RoadCourseStep::Shape::Arc;
        step.Radius = Number(value, "arc", where, 0.0f);
        // Checked before reading, because Number would take its fallback of 0 for an absent angle.
        if (!value.contains("angle"))
            Fail(Join(where, "angle"), "an arc needs an angle in degrees");
        step.Angle = Number(value, "angle", where, 0.0f);
    }
    // Bank and width stay empty when not authored, while an absent rise counts as 0.
    step.Bank = OptionalNumber(value, "bank", where);
    step.WidthFactor = OptionalNumber(value, "width", where);
    step.Rise = Number(value, "rise", where, 0.0f);
    return step;
}

Engine::Vector3 TrackPartReader::ReadVector(const Json& value, const std::string& where) const
{
    if (!value.is_array() || value.size() != 3)
        Fail(where, "expected [x, y, z], found " + value.dump());
    return Engine::Vector3(ToFloat(value[0], where), ToFloat(value[1], where), ToFloat(value[2], where));
}

// Adds up the spans of the authored steps without building a curve; a part without a road gives 0.
float TrackPartReader::RoadLength(const TrackPartData& part)
{
    float length = 0.0f;
    if (part.Road) {
        for (const RoadCourseStep& step : part.Road->Segments)
            length += step.Span();
    }
    return length;
}

} // namespace CodeBase::Logic::Track::detail
