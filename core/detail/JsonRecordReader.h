#pragma once

// Internal to the static data readers (it makes nlohmann-json complete):
// include it from .cpp files only.

#include <array>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace CodeBase::StaticData::detail {

using Json = nlohmann::json;

// Reads the fields of one JSON object into a record, tolerantly: a missing
// field keeps the record's value; a field of the wrong kind keeps it too and
// is reported as "<where>.<field>: <problem>", where <where> starts with the
// record's resource path. Report unknown fields with Done().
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
    void Float(std::string_view field, float& target);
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

} // namespace CodeBase::StaticData::detail
