#pragma once

#include <string>

#include "core/EngineSoundType.h"

namespace CodeBase::StaticData {

// Which engine-sound synthesiser template serves one engine sound type.
struct EngineSoundConfiguration {
    Data::EngineSoundType Type = Data::EngineSoundType::I4German;
    std::string EngineSound; // resource path of the template
};

} // namespace CodeBase::StaticData
