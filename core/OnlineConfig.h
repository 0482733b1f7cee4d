#pragma once

#include <string>
#include <vector>

#include "core/LocationType.h"
#include "core/QuickMatchPool.h"

namespace CodeBase::StaticData {

// Authored at "StaticData/Online/OnlineConfig"; the values below apply where
// nothing is authored.
struct OnlineConfig {
    OnlineConfig();

    bool Enabled = false;
    int UnlockAfterRaces = 15; // campaign races before online races open
    bool RandomQuickMatchLocation = false;
    Data::LocationType QuickMatchLocation = Data::LocationType::SkyCity;
    std::vector<QuickMatchPool> QuickMatchPools; // SkyCity 3 / 26-96 / skip bonus, then Port 1 / 5-99
    int PlayersPerRace = 4;
    int MinPlayers = 2;
    int StartCountdownSeconds = 3;
    int RaceTimeLimitSeconds = 180;
    int RaceEndAfterFirstFinishSeconds = 10;
    int RaceEndWarningSeconds = 10;
    float FillWaitSeconds = 5.0f;
    bool FillWithBots = false;
    int SessionMaxPlayers = 4;
    std::string Region;
    // "host:port" of the room server; empty: one in the game itself, on loopback.
    std::string RoomsServer;
    std::string ProtocolVersion = "1";
    std::string SecondaryStoreUrl;
    std::string PrimaryStoreUrl;
    float RemoteImpactDamping = 0.75f;
    std::string NetworkedPlayerCar; // networked object templates, by resource path
    std::string NetworkedOpponentCar;
    std::string RaceState;

    // The first pool of QuickMatchLocation, or null when no pool has it.
    const QuickMatchPool* FixedLocationPool() const;
};

} // namespace CodeBase::StaticData
