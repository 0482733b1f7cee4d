/*
 * Copies fields of a parsed JSON object into C++ values and gathers what is wrong as text instead
 * of stopping at the first mistake. ParseRecordText comes first and throws when there is no object
 * to read; after that a reader is built over the object, the typed methods are called per field,
 * and Done closes the read by reporting keys nobody asked for. The typed methods fetch through
 * Raw, which notes the field as read, and Done depends on those notes. Nested records get readers
 * of their own that add to the same problem list under a longer path.
 */
#include "core/detail/JsonRecordReader.h"

#include <cmath>
#include <limits>

#include "engine/assets/AssetError.h"

namespace CodeBase::StaticData::detail {

namespace {

// The length test comes first, so a short form such as "#FFF" (4 characters) is refused without
// reaching the parser.
bool ParseHexColor(std::string_view text, Engine::Color& color)
{
    // Authored records spell colours out in full: #RRGGBB or #RRGGBBAA.
    return (text.size() == 7 || text.size() == 9) && Engine::Color::TryParseHex(text, color);
}

bool ReadColorValue(const Json& value, Engine::Color& color, std::string& problem)
{
    if (value.is_string()) {
        if (ParseHexColor(value.get_ref<const std::string&>(), color))
            return true;
        problem = "'" + value.get<std::string>() + "' is not a colour (#RRGGBB or #RRGGBBAA)";
        return false;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so a three-number colour is opaque: [1, 0.5, 0] becomes (1, 0.5, 0,
        // 1). Channels are not clamped to 0..1.
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                problem = "a colour channel is not a number";
                return false;
            }
            // Past the float range the conversion itself is undefined.
            const double channel = value[i].get<double>();
            if (!std::isfinite(channel) || std::fabs(channel) > std::numeric_limits<float>::max()) {
                problem = "a colour channel is not a finite number";
                return false;
            }
            channels[i] = static_cast<float>(channel);
        }
        color = Engine::Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    problem = "expected a colour ([r, g, b(, a)] or \"#RRGGBB\")";
    return false;
}

} // namespace

JsonRecordReader::JsonRecordReader(const Json& object, std::string where, std::vector<std::string>& problems)
    : _object(object)
    , _where(std::move(where))
    , _problems(problems)
{
}

std::string JsonRecordReader::Path(std::string_view field) const
{
    // Paths grow as reading descends: field "price" in a reader at "shop.rims[2]" gives
    // "shop.rims[2].price".
    return _where + "." + std::string(field);
}

void JsonRecordReader::ProblemAt(const std::string& where, std::string_view problem)
{
    _problems.push_back(where + ": " + std::string(problem));
}

void JsonRecordReader::Problem(std::string_view field, std::string_view problem)
{
    ProblemAt(Path(field), problem);
}

bool JsonRecordReader::Has(std::string_view field) const
{
    // Asking does not count as reading: a field that is only tested here is still reported by
    // Done.
    return _object.contains(field);
}

bool JsonRecordReader::IsList(std::string_view field) const
{
    const auto found = _object.find(field);
    return found != _object.end() && found->is_array();
}

// Null means the field is absent, which callers treat as "keep the target's present value", so
// defaults are set before reading. A JSON null is present and therefore fails the caller's type
// check.
const Json* JsonRecordReader::Raw(std::string_view field)
{
    const auto found = _object.find(field);
    if (found == _object.end())
        return nullptr;
    // Noted before the caller checks the type, so a field of the wrong type gives one problem and
    // is not reported as unknown too.
    _read.emplace(field);
    return &*found;
}

void JsonRecordReader::Int(std::string_view field, int& target)
{
    const Json* value = Raw(field);
    if (!value)
        return;
    // A number written with a fraction is refused even when it is whole: 5 passes, 5.0 does not.
    if (!value->is_number_integer()) {
        Problem(field, std::string("expected a whole number, found ") + value->type_name());
        return;
    }
    // Unsigned values are compared before the conversion to long long below, because one above
    // that type's range would come out as a different number and could pass the second check.
    if (value->is_number_unsigned() && value->get<unsigned long long>() > std::numeric_limits<int>::max()) {
        Problem(field, std::to_string(value->get<unsigned long long>()) + " is out of range");
        return;
    }
    const auto number = value->get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Problem(field, std::to_string(number) + " is out of range");
        return;
    }
    target = static_cast<int>(number);
}

void JsonRecordReader::Float(std::string_view field, float& target)
{
    const Json* value = Raw(field);
    if (!value)
        return;
    // Whole numbers are accepted as well. The value is held as a double until its range is known:
    // 1e39 fits a double but not a float, so it is reported and the target stays as it was.
    if (!value->is_number()) {
        Problem(field, std::string("expected a number, found ") + value->type_name());
        return;
    }
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Problem(field, "the number is out of range");
        return;
    }
    target = static_cast<float>(number);
}

void JsonRecordReader::Bool(std::string_view field, bool& target)
{
    const Json* value = Raw(field);
    if (!value)
        return;
    if (!value->is_boolean()) {
        Problem(field, std::string("expected true or false, found ") + value->type_name());
        return;
    }
    target = value->get<bool>();
}

void JsonRecordReader::String(std::string_view field, std::string& target)
{
    const Json* value = Raw(field);
    if (!value)
        return;
    if (!value->is_string()) {
        Problem(field, std::string("expected a string, found ") + value->type_name());
        return;
    }
    target = value->get<std::string>();
}

// Calls the element function in list order with each element's own path, such as "shop.rims[0]".
// Element types are left to that function; a missing field or a non-list means no calls.
void JsonRecordReader::List(std::string_view field, const std::function<void(const Json&, const std::string&)>& element)
{
    const Json* value = Raw(field);
    if (!value)
        return;
    if (!value->is_array()) {
        Problem(field, std::string("expected a list, found ") + value->type_name());
        return;
    }
    for (std::size_t i = 0; i < value->size(); ++i)
        element((*value)[i], Path(field) + "[" + std::to_string(i) + "]");
}

void JsonRecordReader::Strings(std::string_view field, std::vector<std::string>& target)
{
    // Separates an empty list from no list, since both leave the collected vector empty: [] clears
    // the target, while a missing field or a wrong type keeps its old contents. Colors and Curve
    // do the same.
    const bool isList = IsList(field);
    std::vector<std::string> read;
    List(field, [&](const Json& element, const std::string& where) {
        if (element.is_string())
            read.push_back(element.get<std::string>());
        else
            ProblemAt(where, std::string("expected a string, found ") + element.type_name());
    });
    if (isList)
        target = std::move(read);
}

void JsonRecordReader::Color(std::string_view field, Engine::Color& target)
{
    const Json* value = Raw(field);
    if (!value)
        return;
    std::string problem;
    if (!ReadColorValue(*value, target, problem))
        Problem(field, problem);
}

void JsonRecordReader::Colors(std::string_view field, std::vector<Engine::Color>& target)
{
    const bool isList = IsList(field);
    std::vector<Engine::Color> read;
    List(field, [&](const Json& element, const std::string& where) {
        Engine::Color color;
        std::string problem;
        if (ReadColorValue(element, color, problem))
            read.push_back(color);
        else
            ProblemAt(where, problem);
    });
    if (isList)
        target = std::move(read);
}

void JsonRecordReader::Curve(std::string_view field, Engine::AnimationCurve& target)
{
    const bool isList = IsList(field);
    std::vector<Engine::Keyframe> keys;
    Records(field, [&keys](JsonRecordReader& key) {
        // A fresh frame per key, so numbers left out keep the Keyframe defaults instead of taking
        // those of the previous key. Elements that are not objects add no key.
        Engine::Keyframe frame;
        key.Float("time", frame.time);
        key.Float("value", frame.value);
        key.Float("inTangent", frame.inTangent);
        key.Float("outTangent", frame.outTangent);
        keys.push_back(frame);
    });
    if (isList)
        target = Engine::AnimationCurve(std::move(keys));
}

void JsonRecordReader::Record(std::string_view field, const std::function<void(JsonRecordReader&)>& read)
{
    const Json* value = Raw(field);
    if (!value)
        return;
    if (!value->is_object()) {
        Problem(field, std::string("expected an object, found ") + value->type_name());
        return;
    }
    JsonRecordReader nested(*value, Path(field), _problems);
    read(nested);
    // The nested object is closed here, so the callback need not call Done for its unknown fields
    // to be reported.
    nested.Done();
}

void JsonRecordReader::Records(std::string_view field, const std::function<void(JsonRecordReader&)>& read)
{
    List(field, [&](const Json& element, const std::string& where) {
        if (!element.is_object()) {
            ProblemAt(where, std::string("expected an object, found ") + element.type_name());
            return;
        }
        JsonRecordReader nested(element, where, _problems);
        read(nested);
        nested.Done();
    });
}

// Reports each key that was neither read nor listed in ignored, which catches misspelt field names
// that would otherwise silently leave a default in place.
void JsonRecordReader::Done(std::initializer_list<std::string_view> ignored)
{
    for (const auto& [key, value] : _object.items()) {
        if (_read.contains(key))
            continue;
        bool skip = false;
        for (std::string_view name : ignored)
            skip = skip || name == key;
        if (!skip)
            Problem(key, "unknown field");
    }
    // Ignored names count as read from now on. A callback of Record or Records can thus call Done
    // with its own list, and the closing Done, which passes none, still accepts those names.
    for (std::string_view name : ignored)
        _read.emplace(name);
}

Json ParseRecordText(std::string_view path, std::string_view text)
{
    // The false argument turns parse exceptions off; bad text yields a discarded value, tested
    // next, so callers get an AssetError carrying the path.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded())
        throw Engine::AssetError(std::string(path), "", "the text is not valid JSON");
    if (!json.is_object())
        throw Engine::AssetError(
            std::string(path), "", std::string("expected a JSON object, found ") + json.type_name());
    return json;
}

} // namespace CodeBase::StaticData::detail
