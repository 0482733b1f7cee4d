#pragma once

// What the whole-game benchmarks stand on: a game composed with a saved
// record at a campaign level, seeded, with no audio device, and the
// development test track's data for a number of drivers. Include it from a
// benchmark that links game_root and engine_prefs.

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/GameComposition.h"
#include "game/testing/TestTrackData.h"

namespace Bench {

// The data folder with the test track raced by this many drivers, written
// once per process under the temporary folder.
inline std::filesystem::path TestTrackData(std::string_view name, int drivers)
{
    return CodeBase::Testing::ProcessTestTrackData(SKYPORT_DATA_DIR, std::string(name), drivers);
}

// A game that starts at level in location current, with every location in
// unlocked standing at that level (1 is SkyCity, 2 the Port).
inline CodeBase::Infrastructure::GameSetup GameAt(
    const std::filesystem::path& dataDir, int level, int current = 1, std::initializer_list<int> unlocked = {1})
{
    const std::string at = std::to_string(level);
    std::string progress = "{\"LevelId\":" + at + ",\"Location\":{\"Current\":" + std::to_string(current);
    progress += ",\"All\":[";
    for (int location : unlocked) {
        if (progress.back() == '}')
            progress += ',';
        progress += "{\"Type\":";
        progress += std::to_string(location);
        progress += ",\"Level\":";
        progress += at;
        progress += '}';
    }
    progress += "]}}";
    auto preferences = std::make_unique<Engine::MemoryPreferenceStore>();
    preferences->SetString("progress", progress);
    CodeBase::Infrastructure::GameSetup setup;
    setup.dataDir = dataDir;
    setup.preferences = std::move(preferences);
    setup.audio.openDevice = false;
    setup.seed = 7;
    return setup;
}

} // namespace Bench
