#include "track/detail/FeatureSlotReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "track/TrackPartFeatures.h"

namespace CodeBase::Logic::Track::detail {

namespace {

constexpr const char* LogTag = "Track";

std::string Where(const TrackPartFeatureContext& context, std::string_view slot, int index)
{
    std::string where = context.Part.Name() + "." + std::string(slot);
    if (index >= 0)
        where += fmt::format("[{}]", index);
    return where;
}

} // namespace

void Warn(const TrackPartFeatureContext& context, std::string_view slot, int index, std::string_view problem)
{
    Engine::Log::Warning(LogTag, Where(context, slot, index) + ": " + std::string(problem));
}

void ForEachEntry(const TrackPartFeatureContext& context, std::string_view slot, std::string_view json,
    const std::function<void(Reader& reader, int index)>& entry)
{
    const Engine::detail::Json root = Engine::detail::Json::parse(json, nullptr, false);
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
            reader.Done();
            for (const std::string& problem : problems)
                Engine::Log::Warning(LogTag, problem);
        }
        ++index;
    }
}

namespace {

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
