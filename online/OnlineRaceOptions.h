/*
 * Holds one race's settings in racer counts and seconds; OnlineRaceState::Configure clamps them
 * and turns the seconds into ticks.
 */
#pragma once

#include "core/OnlineConfig.h"

namespace CodeBase::Online {

// What the master configures the room's race with, from OnlineConfig.
struct OnlineRaceOptions {
    int RaceSize = 4;
    int MinRacers = 2;
    int CountdownSeconds = 3;
    int RaceSeconds = 180;
    int AfterFirstFinishSeconds = 10;
    int EndWarningSeconds = 10;
    float WaitSeconds = 5.0f;
    bool FillWithBots = false;

    static OnlineRaceOptions From(const StaticData::OnlineConfig& config)
    {
        // Filled by position: keep this list in the order of the fields, as two swapped ints would
        // still compile.
        return {config.PlayersPerRace, config.MinPlayers, config.StartCountdownSeconds, config.RaceTimeLimitSeconds,
            config.RaceEndAfterFirstFinishSeconds, config.RaceEndWarningSeconds, config.FillWaitSeconds,
            config.FillWithBots};
    }
};

} // namespace CodeBase::Online
