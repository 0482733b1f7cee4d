#pragma once

// A copy of the game's content in which the development test track is
// switched on: every race of both locations is built from the shipped
// sample parts (Start, Straight, SCurve, Hill, Narrow, Finish) with the
// given number of drivers. Whole-game tests, rig tests and benchmarks race
// real tracks on it while the locations' own part templates are authored.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/base/RemoveAtExit.h"

namespace CodeBase::Testing {

inline std::string TestTrackRecord(int driversNumber)
{
    return "\"TestTrack\": {\"IsActive\": true, \"StartPart\": \"Track/Parts/Start\", "
           "\"FinishPart\": \"Track/Parts/Finish\", \"RaceParts\": [\"Track/Parts/Straight\", "
           "\"Track/Parts/SCurve\", \"Track/Parts/Hill\", \"Track/Parts/Narrow\"], \"DriversNumber\": "
        + std::to_string(driversNumber) + "},";
}

// Copies `source` (a data folder) to `target` and switches the test track on
// in the copy's track data. Throws std::runtime_error when the copy fails.
inline void WriteTestTrackData(
    const std::filesystem::path& source, const std::filesystem::path& target, int driversNumber)
{
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    std::filesystem::copy(source, target, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = target / "StaticData" / "World" / "TrackStaticData.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::size_t open = json.find('{');
    if (open == std::string::npos)
        throw std::runtime_error("WriteTestTrackData: " + file.string() + " holds no JSON object");
    json.insert(open + 1, TestTrackRecord(driversNumber));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json;
    if (!out)
        throw std::runtime_error("WriteTestTrackData: cannot write " + file.string());
}

// The copy of `source` with the test track raced by `drivers` cars, under
// the temporary folder as skyport-<name>-<drivers>-<process id>: written once
// per process (a folder an earlier process with the same id left holds older
// content) and removed when the process ends.
inline std::filesystem::path ProcessTestTrackData(
    const std::filesystem::path& source, const std::string& name, int drivers)
{
    const auto folder = std::filesystem::temp_directory_path()
        / ("skyport-" + name + "-" + std::to_string(drivers) + "-" + std::to_string(::getpid()));
    static std::set<std::filesystem::path> written;
    if (written.insert(folder).second) {
        WriteTestTrackData(source, folder, drivers);
        Engine::RemoveAtExit(folder);
    }
    return folder;
}

} // namespace CodeBase::Testing
