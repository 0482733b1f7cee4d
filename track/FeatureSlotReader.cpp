/*
 * Turns the JSON text of a part's feature slot into callbacks, one per object in its list, and
 * reports what is wrong as warnings that name the place. ForEachEntry takes the parsed document
 * from a per-thread cache, wraps an element in a Reader for the caller's function, then logs the
 * problems gathered for that element. A callback can use ReadVector2 and ReadVector3 to fill a
 * target, and the Clamped overloads to pull a number into range. A bad element costs only itself,
 * while a text that is not a list costs the whole slot.
 */
#include "track/detail/FeatureSlotReader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "track/TrackPartFeatures.h"

namespace CodeBase::Logic::Track::detail {

namespace {

constexpr const char* LogTag = "Track";

// A part Bridge, slot lamps and index 2 give "Bridge.lamps[2]"; a negative index means the slot as
// a whole and gives "Bridge.lamps".
std::string Where(const TrackPartFeatureContext& context, std::string_view slot, int index)
{
    std::string where = context.Part.Name() + "." + std::string(slot);
    if (index >= 0)
        where += fmt::format("[{}]", index);
    return where;
}

// A slot's text, parsed: every copy of a part reads the same few texts, and
// parsing them again for each copy was most of what reading them cost. Kept
// by text, per thread (rooms may build on threads of their own), and
// forgotten all at once past a bound no shipped location comes near.
std::shared_ptr<const Engine::detail::Json> Parsed(std::string_view json)
{
    constexpr std::size_t Bound = 1024;
    thread_local std::unordered_map<std::string, std::shared_ptr<const Engine::detail::Json>> parsed;
    std::string text(json);
    if (const auto it = parsed.find(text); it != parsed.end())
        return it->second;
    if (parsed.size() >= Bound)
        parsed.clear(); // a slot being read holds on to its own
    // With exceptions switched off, malformed text gives a discarded value instead of a throw.
    // That value is cached too, so a broken slot is parsed once but still warned about for each
    // copy that reads it.
    auto root = std::make_shared<const Engine::detail::Json>(Engine::detail::Json::parse(json, nullptr, false));
    parsed.emplace(std::move(text), root);
    return root;
}

} // namespace

void Warn(const TrackPartFeatureContext& context, std::string_view slot, int index, std::string_view problem)
{
    Engine::Log::Warning(LogTag, Where(context, slot, index) + ": " + std::string(problem));
}

void ForEachEntry(const TrackPartFeatureContext& context, std::string_view slot, std::string_view json,
    const std::function<void(Reader& reader, int index)>& entry)
{
    // Holding the shared pointer keeps the document alive through the loop, even if a callback
    // reads another slot and the cache is cleared meanwhile.
    const std::shared_ptr<const Engine::detail::Json> parsed = Parsed(json);
    const Engine::detail::Json& root = *parsed;
    if (root.is_discarded() || !root.is_array()) {
        Warn(context, slot, -1, "expected a list of entries; the slot is left out");
        return;
    }
    int index = 0;
    for (const Engine::detail::Json& element : root) {
        if (!element.is_object()) {
            Warn(context, slot, index, "expected an object; the entry is left out");
        } else {
            std::vector<std::string> problems;
            Reader reader(element, Where(context, slot, index), problems);
            entry(reader, index);
            // Done comes after the callback and before the logging loop, so a problem it adds is
            // still reported.
            reader.Done();
            for (const std::string& problem : problems)
                Engine::Log::Warning(LogTag, problem);
        }
        // Skipped elements count as well, so the index in a warning is the position in the JSON
        // list.
        ++index;
    }
}

namespace {

// Writes the target only after N numbers have passed; a missing field or a bad value leaves the
// caller's default whole, never half replaced.
template <typename TVector, std::size_t N> void ReadNumbers(Reader& reader, std::string_view field, TVector& target)
{
    const Engine::detail::Json* value = reader.Raw(field);
    if (!value)
        return;
    if (!value->is_array() || value->size() != N) {
        reader.Problem(field, "expected a list of " + std::to_string(N) + " numbers");
        return;
    }
    float numbers[N];
    for (std::size_t i = 0; i < N; ++i) {
        const Engine::detail::Json& number = (*value)[i];
        // The value is tested as a double, before it is narrowed to float; exactly 1000000 or
        // -1000000 still passes.
        if (!number.is_number() || !std::isfinite(number.get<double>()) || std::abs(number.get<double>()) > 1e6) {
            reader.Problem(field, "expected finite numbers within a million");
            return;
        }
        numbers[i] = number.get<float>();
    }
    if constexpr (N == 2)
        target = TVector(numbers[0], numbers[1]);
    else
        target = TVector(numbers[0], numbers[1], numbers[2]);
}

} // namespace

void ReadVector2(Reader& reader, std::string_view field, Engine::Vector2& target)
{
    ReadNumbers<Engine::Vector2, 2>(reader, field, target);
}

void ReadVector3(Reader& reader, std::string_view field, Engine::Vector3& target)
{
    ReadNumbers<Engine::Vector3, 3>(reader, field, target);
}

// Needs min <= max, as std::clamp does. A value of 12 in 0..10 is warned about and comes back as
// 10; a value on either bound passes silently.
float Clamped(const TrackPartFeatureContext& context, std::string_view slot, int index, std::string_view field,
    float value, float min, float max)
{
    const float held = std::clamp(value, min, max);
    if (held != value)
        Warn(context, slot, index,
            std::string(field) + " " + std::to_string(value) + " is outside " + std::to_string(min) + ".."
                + std::to_string(max) + "; " + std::to_string(held) + " is used");
    return held;
}

int Clamped(const TrackPartFeatureContext& context, std::string_view slot, int index, std::string_view field, int value,
    int min, int max)
{
    const int held = std::clamp(value, min, max);
    if (held != value)
        Warn(context, slot, index,
            std::string(field) + " " + std::to_string(value) + " is outside " + std::to_string(min) + ".."
                + std::to_string(max) + "; " + std::to_string(held) + " is used");
    return held;
}

} // namespace CodeBase::Logic::Track::detail
