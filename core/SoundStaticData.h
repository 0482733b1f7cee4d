#pragma once

#include <string>
#include <vector>

#include "core/EngineSoundConfiguration.h"

namespace CodeBase::StaticData {

// Authored at "StaticData/Sound/SoundStaticData"; assets by resource path or
// mixer name.
struct SoundStaticData {
    std::string MasterMixer;
    std::vector<EngineSoundConfiguration> EngineSoundConfigs;
    std::string BackgroundMusicClip;
    std::string RaceWonClip;
    // The race loop; it plays beside the background (menu) loop, and the
    // mixer's snapshots fade between their two groups (both children of the
    // music group; empty: straight through the music group).
    std::string RaceMusicClip;
    std::string MenuMusicMixerGroup;
    std::string RaceMusicMixerGroup;
    std::string RaceFailedClip; // shipped, not played
    std::string MusicMixerGroup;
    std::string MenuSnapshot;
    std::string RaceSnapshot;
};

} // namespace CodeBase::StaticData
