#pragma once

#include "core/IService.h"

namespace CodeBase::Platform {

// Leaderboards: the sign-in at start-up, the score reports after each race,
// the leaderboard view.
class ISocialPlatformService : public Infrastructure::Services::IService {
public:
    // Starts the platform sign-in; its answer is not awaited.
    virtual void Authenticate() = 0;
    // When signed in: best score, wins, eliminations, tricks, water falls and
    // coins to their leaderboards; otherwise nothing.
    virtual void ReportPlayerStats() = 0;
    virtual void ShowLeaderboard() = 0;
    // Takes the player record.
    virtual void Initialize() = 0;
};

} // namespace CodeBase::Platform
