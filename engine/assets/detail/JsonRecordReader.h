#pragma once

// The one tolerant reader of authored and stored JSON records. It makes
// nlohmann-json complete: include it from .cpp files only.

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace Engine::detail {

using Json = nlohmann::json;

// --- the value rules every reader shares -----------------------------------
//
// Each reads one JSON value into `target` and answers Ok, or leaves `target`
// as it was and answers why not: WrongKind (the caller words what it
// expected, in its own manner) or Refused (the right kind, an unusable value;
// `why` says what is wrong with it, "1e+39 is out of range").
enum class ValueRead { Ok, WrongKind, Refused };

constexpr double FloatLowest = -static_cast<double>(std::numeric_limits<float>::max());
constexpr double FloatHighest = static_cast<double>(std::numeric_limits<float>::max());
constexpr long long IntLowest = std::numeric_limits<int>::min();
constexpr long long IntHighest = std::numeric_limits<int>::max();

// Any JSON number that is finite and within [min, max] (by default the float
// range, past which the conversion itself is undefined).
ValueRead ReadFloatValue(
    const Json& value, float& target, std::string& why, double min = FloatLowest, double max = FloatHighest);
// A whole number (22 or 22.0) within [min, max] (by default the int range);
// a fraction is the wrong kind.
ValueRead ReadIntValue(
    const Json& value, int& target, std::string& why, long long min = IntLowest, long long max = IntHighest);
// "#RRGGBB" or "#RRGGBBAA" (through Color::TryParseHex, nothing else: no
// "0x", no short forms) or [r, g, b] / [r, g, b, a] of finite floats.
// Anything else is Refused with a readable reason.
ValueRead ReadColorValue(const Json& value, Color& target, std::string& why);
// nlohmann's name of the value's kind ("string", "number").
std::string KindName(const Json& value);

// Parses a document, answering a discarded value when it is not JSON or
// nests deeper than maxDepth (turning a value back into text recurses once
// per level, so a hostile file nested a million deep is never built); with
// `tooDeep` given, it says which of the two it was.
Json ParseDocument(std::string_view text, int maxDepth = 64, bool* tooDeep = nullptr);

// Reads the fields of one JSON object into a record, tolerantly: a missing
// field keeps the record's value; a field of the wrong kind, or a value the
// rules above refuse, keeps it too and is reported as
// "<where>.<field>: <problem>", where <where> starts with the record's
// resource path ("StaticData/Shop/ShopStaticData.Rims[3].Price: 1e+39 is out
// of range"). Report unknown fields with Done(). Nothing here throws on bad
// values; ParseRecordText throws on text that is not a JSON object.
//
// Enums are authored by name ("Corsair69") or by their number (14).
class JsonRecordReader {
public:
    JsonRecordReader(const Json& object, std::string where, std::vector<std::string>& problems);

    const std::string& Where() const { return _where; }
    bool Has(std::string_view field) const;
    // The field is present and holds a JSON array.
    bool IsList(std::string_view field) const;
    // The field's JSON value, or null when absent (marks it as read).
    const Json* Raw(std::string_view field);

    void Int(std::string_view field, int& target);
    // Within [min, max]; a value outside is reported and the target kept.
    void Int(std::string_view field, int& target, int min, int max);
    void Float(std::string_view field, float& target);
    void Float(std::string_view field, float& target, float min, float max);
    void Bool(std::string_view field, bool& target);
    void String(std::string_view field, std::string& target);
    void Strings(std::string_view field, std::vector<std::string>& target);
    // [r, g, b], [r, g, b, a] (0..1), "#RRGGBB" or "#RRGGBBAA".
    void Color(std::string_view field, Engine::Color& target);
    void Colors(std::string_view field, std::vector<Engine::Color>& target);
    // [{"time": t, "value": v, "inTangent": i, "outTangent": o}, ...]
    void Curve(std::string_view field, Engine::AnimationCurve& target);

    template <typename TEnum, std::size_t N>
    void Enum(std::string_view field, TEnum& target, const std::array<TEnum, N>& values)
    {
        if (const Json* value = Raw(field))
            ReadEnum(*value, Path(field), target, values);
    }
    template <typename TEnum, std::size_t N>
    void Enums(std::string_view field, std::vector<TEnum>& target, const std::array<TEnum, N>& values)
    {
        if (IsList(field))
            target.clear();
        List(field, [&](const Json& element, const std::string& where) {
            TEnum value{};
            if (ReadEnum(element, where, value, values))
                target.push_back(value);
        });
    }

    // A nested object, read by `read` with a reader positioned on it (its
    // unknown fields reported when read returns).
    void Record(std::string_view field, const std::function<void(JsonRecordReader&)>& read);
    // An array of objects, one call per element in order; elements that are
    // not objects are reported and skipped. The target list is the caller's
    // to fill (lists read by the other readers replace the target's content
    // when the field holds a list, and keep it otherwise).
    void Records(std::string_view field, const std::function<void(JsonRecordReader&)>& read);

    // Reports a problem with a field (the caller's own check).
    void Problem(std::string_view field, std::string_view problem);
    // Fields that nothing asked for are reported ("unknown field"), except
    // those listed in `ignored`.
    void Done(std::initializer_list<std::string_view> ignored = {});

private:
    std::string Path(std::string_view field) const;
    void ProblemAt(const std::string& where, std::string_view problem);
    void List(std::string_view field, const std::function<void(const Json&, const std::string&)>& element);

    template <typename TEnum, std::size_t N>
    bool ReadEnum(const Json& value, const std::string& where, TEnum& target, const std::array<TEnum, N>& values)
    {
        if (value.is_string()) {
            const std::string& name = value.get_ref<const std::string&>();
            for (TEnum candidate : values) {
                if (ToString(candidate) == name) {
                    target = candidate;
                    return true;
                }
            }
            ProblemAt(where, "'" + name + "' is not a known name");
            return false;
        }
        if (value.is_number_unsigned() && value.get<unsigned long long>() > 0x7fffffffull) {
            ProblemAt(where, std::to_string(value.get<unsigned long long>()) + " is not a known value");
            return false;
        }
        if (value.is_number_integer()) {
            const auto number = value.get<long long>();
            for (TEnum candidate : values) {
                if (static_cast<long long>(candidate) == number) {
                    target = candidate;
                    return true;
                }
            }
            ProblemAt(where, std::to_string(number) + " is not a known value");
            return false;
        }
        ProblemAt(where, std::string("expected a name or a whole number, found ") + value.type_name());
        return false;
    }

    const Json& _object;
    std::string _where;
    std::vector<std::string>& _problems;
    std::set<std::string, std::less<>> _read;
};

// Parses a record's text. Throws Engine::AssetError naming the path when it
// is not JSON or not an object.
Json ParseRecordText(std::string_view path, std::string_view text);

} // namespace Engine::detail
