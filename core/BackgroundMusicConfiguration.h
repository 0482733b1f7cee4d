#pragma once

#include <string>

#include "core/GameMusicType.h"

namespace CodeBase::StaticData {

// Authored music set-up; game code does not read it.
struct BackgroundMusicConfiguration {
    Data::GameMusicType Type = Data::GameMusicType::Menu;
    std::string Clip;
    std::string MixerGroup;
};

} // namespace CodeBase::StaticData
