/*
 * Turns parsed JSON into typed C++ variables and collects a located message for a bad field
 * instead of throwing. The Read...Value functions judge a single value and answer Ok, WrongKind or
 * Refused; JsonRecordReader looks the field up, calls them and words the failure. Nested records
 * get their own reader but share the problem list, so one pass reports on the whole tree. Raw
 * notes which fields were asked for and Done reports the rest, so Done has to follow the reads.
 * Text that does not parse to an object makes ParseRecordText throw.
 */
#include "engine/assets/detail/JsonRecordReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/AssetError.h"

namespace Engine::detail {

namespace {

// Shortest text of a number for a message: 1e+39, 3000000000, 2.5.
std::string NumberText(const Json& value)
{
    // A literal too big even for a double (1e400) reads as infinity.
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        return "the number";
    return value.dump();
}

std::string RangeText(double min, double max)
{
    return Json(min).dump() + ".." + Json(max).dump();
}

} // namespace

std::string KindName(const Json& value)
{
    return value.type_name();
}

// Checks in double and narrows last, so target keeps its old value unless the result is Ok.
// WrongKind leaves why untouched because the caller words that message. With limits 0 to 1, a
// value of 1.5 passes the float range check and fails the second one.
ValueRead ReadFloatValue(const Json& value, float& target, std::string& why, double min, double max)
{
    if (!value.is_number())
        return ValueRead::WrongKind;
    // Past the float range the conversion itself is undefined.
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < FloatLowest || number > FloatHighest) {
        why = NumberText(value) + " is out of range";
        return ValueRead::Refused;
    }
    if (number < min || number > max) {
        why = NumberText(value) + " is out of range (" + RangeText(min, max) + ")";
        return ValueRead::Refused;
    }
    target = static_cast<float>(number);
    return ValueRead::Ok;
}

ValueRead ReadIntValue(const Json& value, int& target, std::string& why, long long min, long long max)
{
    // The message quotes the limits when the caller narrowed them: 9 against 1..8 ends in
    // "(1..8)", while 2147483648 with the full int range gets no such ending.
    const bool limited = min > IntLowest || max < IntHighest;
    const auto refuse = [&] {
        why = NumberText(value) + " is out of range"
            + (limited ? " (" + std::to_string(min) + ".." + std::to_string(max) + ")" : std::string());
        return ValueRead::Refused;
    };
    long long number = 0;
    // Has to come first, since is_number_integer is true for unsigned values too. Comparing as
    // unsigned keeps 18446744073709551615 from turning into -1.
    if (value.is_number_unsigned()) {
        const auto whole = value.get<unsigned long long>();
        if (whole > static_cast<unsigned long long>(IntHighest))
            return refuse();
        number = static_cast<long long>(whole);
    } else if (value.is_number_integer()) {
        number = value.get<long long>();
    } else if (value.is_number_float()) {
        // Stored records write whole numbers as 22.0 now and then.
        const double real = value.get<double>();
        if (!std::isfinite(real) || real != std::trunc(real))
            return ValueRead::WrongKind;
        // Casting a double that does not fit the integer type is undefined, so 1e30 must be
        // refused before the cast.
        if (real < static_cast<double>(IntLowest) || real > static_cast<double>(IntHighest))
            return refuse();
        number = static_cast<long long>(real);
    } else {
        return ValueRead::WrongKind;
    }
    // The limits are long long and may be wider than int; clamping them keeps the cast below in
    // range.
    if (number < std::max(min, IntLowest) || number > std::min(max, IntHighest))
        return refuse();
    target = static_cast<int>(number);
    return ValueRead::Ok;
}

// Failure is Refused with why filled in, even for the wrong kind, so callers need no WrongKind
// message of their own.
ValueRead ReadColorValue(const Json& value, Color& target, std::string& why)
{
    if (value.is_string()) {
        // Records spell colours out in full: #RRGGBB or #RRGGBBAA.
        const std::string& text = value.get_ref<const std::string&>();
        // The length counts the '#'. "#F00" has length 4 and is turned down before TryParseHex
        // sees it.
        if ((text.size() == 7 || text.size() == 9) && Color::TryParseHex(text, target))
            return ValueRead::Ok;
        why = "'" + text + "' is not a colour (#RRGGBB or #RRGGBBAA)";
        return ValueRead::Refused;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so [0, 0, 1] comes out opaque. Channels gather here first, so a bad
        // last one leaves target as it was.
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                why = "a colour channel is not a number";
                return ValueRead::Refused;
            }
            std::string ignored;
            if (ReadFloatValue(value[i], channels[i], ignored) != ValueRead::Ok) {
                why = "a colour channel is not a finite number";
                return ValueRead::Refused;
            }
        }
        target = Color(channels[0], channels[1], channels[2], channels[3]);
        return ValueRead::Ok;
    }
    why = "expected a colour ([r, g, b(, a)] or \"#RRGGBB\")";
    return ValueRead::Refused;
}

// Parses without exceptions: broken text and nesting past maxDepth both give a discarded value.
// tooDeep may be null; when given, it tells the two apart.
Json ParseDocument(std::string_view text, int maxDepth, bool* tooDeep)
{
    bool deep = false;
    const Json::parser_callback_t limitDepth = [&deep, maxDepth](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The library passes depth 0 for the outermost bracket, so with maxDepth 2 "[[1]]" is
        // accepted and the third bracket of "[[[1]]]" sets deep. From then on the callback answers
        // false and the library drops the values.
        if (opens && depth >= maxDepth)
            deep = true;
        return !deep;
    };
    Json document = Json::parse(text, limitDepth, false);
    if (tooDeep)
        *tooDeep = deep;
    if (deep)
        return Json(Json::value_t::discarded);
    return document;
}

// problems is the caller's own list, which nested readers also push into, so it has to outlive the
// reader.
JsonRecordReader::JsonRecordReader(const Json& object, std::string where, std::vector<std::string>& problems)
    : _object(object)
    , _where(std::move(where))
    , _problems(problems)
{
}

std::string JsonRecordReader::Path(std::string_view field) const
{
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

// Has and IsList do not mark the field as read, so a field that was merely tested still counts as
// unknown in Done.
bool JsonRecordReader::Has(std::string_view field) const
{
    return _object.contains(field);
}

bool JsonRecordReader::IsList(std::string_view field) const
{
    const auto found = _object.find(field);
    return found != _object.end() && found->is_array();
}

// Returns a pointer into the object, or null for a missing field, which the readers take as "keep
// the default". The field is marked before its kind is checked, so a value of the wrong kind is
// not reported again as unknown.
const Json* JsonRecordReader::Raw(std::string_view field)
{
    const auto found = _object.find(field);
    if (found == _object.end())
        return nullptr;
    _read.emplace(field);
    return &*found;
}

void JsonRecordReader::Int(std::string_view field, int& target)
{
    Int(field, target, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void JsonRecordReader::Int(std::string_view field, int& target, int min, int max)
{
    const Json* value = Raw(field);
    if (!value)
        return;
    std::string why;
    switch (ReadIntValue(*value, target, why, min, max)) {
    case ValueRead::Ok: break;
    case ValueRead::WrongKind: Problem(field, "expected a whole number, found " + KindName(*value)); break;
    case ValueRead::Refused: Problem(field, why); break;
    }
}

void JsonRecordReader::Float(std::string_view field, float& target)
{
    Float(field, target, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

void JsonRecordReader::Float(std::string_view field, float& target, float min, float max)
{
    const Json* value = Raw(field);
    if (!value)
        return;
    std::string why;
    switch (ReadFloatValue(*value, target, why, min, max)) {
    case ValueRead::Ok: break;
    case ValueRead::WrongKind: Problem(field, "expected a number, found " + KindName(*value)); break;
    case ValueRead::Refused: Problem(field, why); break;
    }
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

// Hands over the elements in order with paths such as "Test/Garage.Cars[1]". A missing field and
// an empty list both lead to no calls; callers that replace a target use IsList to tell them
// apart.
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

// Bad elements are reported and left out, so ["a", 3, "b"] gives two strings and a problem at [1].
// An empty list clears the target; a missing field or another kind keeps it.
void JsonRecordReader::Strings(std::string_view field, std::vector<std::string>& target)
{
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
    if (ReadColorValue(*value, target, problem) != ValueRead::Ok)
        Problem(field, problem);
}

void JsonRecordReader::Colors(std::string_view field, std::vector<Engine::Color>& target)
{
    const bool isList = IsList(field);
    std::vector<Engine::Color> read;
    List(field, [&](const Json& element, const std::string& where) {
        Engine::Color color;
        std::string problem;
        if (ReadColorValue(element, color, problem) == ValueRead::Ok)
            read.push_back(color);
        else
            ProblemAt(where, problem);
    });
    if (isList)
        target = std::move(read);
}

// A key with a bad or missing number still enters the curve, with Keyframe's own default for it.
// An element that is not an object gives no key.
void JsonRecordReader::Curve(std::string_view field, Engine::AnimationCurve& target)
{
    const bool isList = IsList(field);
    std::vector<Engine::Keyframe> keys;
    Records(field, [&keys](JsonRecordReader& key) {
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

// The nested reader is finished here, so a callback that also calls Done gets its unknown fields
// reported twice.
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
    // Ignored names count as read from here on, so a later Done without them stays quiet about
    // them.
    for (std::string_view name : ignored)
        _read.emplace(name);
}

Json ParseRecordText(std::string_view path, std::string_view text)
{
    Json json = ParseDocument(text);
    if (json.is_discarded())
        throw Engine::AssetError(std::string(path), "", "the text is not valid JSON");
    if (!json.is_object())
        throw Engine::AssetError(
            std::string(path), "", std::string("expected a JSON object, found ") + json.type_name());
    return json;
}

} // namespace Engine::detail
