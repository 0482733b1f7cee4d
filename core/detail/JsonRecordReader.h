#pragma once

// The static data readers' names for the engine's record reader. Include it
// from .cpp files only (it makes nlohmann-json complete).

#include "engine/assets/detail/JsonRecordReader.h"

namespace CodeBase::StaticData::detail {

using Engine::detail::Json;
using Engine::detail::JsonRecordReader;
using Engine::detail::ParseRecordText;

} // namespace CodeBase::StaticData::detail
