#pragma once

#include <memory>
#include <string_view>

#include "core/ITrackLocation.h"
#include "core/TrackStaticData.h"
#include "engine/assets/AssetsFwd.h"
#include "track/TestTrackLocation.h"

namespace CodeBase::Logic::Track {

// The whole authored track record ("StaticData/World/TrackStaticData"): the
// shared templates (in the base record the rest of the game reads), the two
// development overrides and the two location plans.
//
// Authored form (every key optional, but a location without its plan gets
// an empty one, logged):
//
//   { "Prefabs": { "Coin": "Track/Coin", "Checkpoint": "Track/Checkpoint" },
//     "VideoSetupTrack": { ...test track... }, "TestTrack": { ...test track... },
//     "SkyCity": { "Environment": "...", "StartPart": "...", "FinishPart": "...",
//                  "SuperEasy": ["..."], "Easy": [...], "Medium": [...], "Hard": [...],
//                  "BonusPlatform": [...], "BonusLong": [...] },
//     "Port": { "Environment": "...",
//               "Generator": { "StartPart": "...", "FinishPart": "...",
//                              "Easy": [...], "Medium": [...], "Hard": [...] } } }
//
// with a test track as { "IsActive": false, "StartPart": "Track/Parts/Start",
// "FinishPart": "...", "RaceParts": ["..."], "Environment": "...",
// "RoadWidth": 20, "CheckpointsRequired": false, "BordersRequired": false,
// "DriversNumber": 1, "MaxSpeedBoost": 0.8, "RivalSlowdownAllowed": true,
// "SpeedDifficultyApplied": true, "PerformanceMultiplier": 1 }. Part and
// scenery templates are resource paths; the arrays are in plan order (the
// plans pick their entries by index).
class TrackStaticData final : public StaticData::TrackStaticData {
public:
    std::shared_ptr<TestTrackLocation> VideoSetupTrack = std::make_shared<TestTrackLocation>();
    std::shared_ptr<TestTrackLocation> TestTrack = std::make_shared<TestTrackLocation>();
    // The location plans; Parse always sets both (a SkyCityTrackLocation and
    // a SeaPortTrackLocation).
    std::shared_ptr<ITrackLocation> SkyCity;
    std::shared_ptr<ITrackLocation> Port;

    // SkyCity and Port to their plans (a plan not set is left out); when the
    // video-setup track is active every key maps to it instead, else when the
    // test track is active, to that.
    LocationMap GetLocations() const override;

    // Reads the authored record. A malformed value is logged and keeps its
    // default; text that is not a JSON object gives an empty record.
    static std::shared_ptr<TrackStaticData> Parse(std::string_view path, std::string_view jsonText);
    // Makes the database read the track record as this type (the static-data
    // service then finds the plans). Call before the static-data readers are
    // registered; does nothing when a reader is registered already.
    static void RegisterLoader(Engine::AssetDatabase& database);
};

} // namespace CodeBase::Logic::Track
