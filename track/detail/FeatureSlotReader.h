#pragma once

// Internal to the feature slot builders (it makes nlohmann-json complete):
// include it from .cpp files only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track::detail {

using Reader = Engine::detail::JsonRecordReader;

// Reads a slot holding a list of entries: calls `entry` once per object with
// a tolerant reader on it. A slot that is not a JSON list, or an element that
// is not an object, is left out with a log line naming the part; the
// problems the readers report are logged too (a content fault costs the
// entry's odd field, never the part).
void ForEachEntry(const TrackPartFeatureContext& context, std::string_view slot, std::string_view json,
    const std::function<void(Reader& reader, int index)>& entry);

// Logs a problem with one entry ("<part>.<slot>[i]: <problem>").
void Warn(const TrackPartFeatureContext& context, std::string_view slot, int index, std::string_view problem);

// [x, y] and [x, y, z] lists of numbers; keep the target otherwise (reported).
void ReadVector2(Reader& reader, std::string_view field, Engine::Vector2& target);
void ReadVector3(Reader& reader, std::string_view field, Engine::Vector3& target);

// Holds a value inside [min, max], logging when it had to move it.
float Clamped(const TrackPartFeatureContext& context, std::string_view slot, int index, std::string_view field,
    float value, float min, float max);
int Clamped(const TrackPartFeatureContext& context, std::string_view slot, int index, std::string_view field, int value,
    int min, int max);

} // namespace CodeBase::Logic::Track::detail
