/*
 * Declares a leaderboard service that keeps the sign-in state and a pointer to the progress
 * between calls, and works through a progress service and a platform it does not own.
 */
#pragma once

#include <string>

#include "core/CoreFwd.h"
#include "core/LeaderboardKeys.h"
#include "platform/ISocialPlatformService.h"
#include "sdk/gameservices/GameServicesFwd.h"

namespace CodeBase::Platform {

// The leaderboards over the game-services platform, with the ids of the
// social settings' primary leaderboards.
class SocialPlatformService final : public ISocialPlatformService {
public:
    SocialPlatformService(Services::PersistentProgress::IPersistentProgressService& progressService,
        const Services::StaticData::IStaticDataService& staticData, Sdk::GameServices::GameServicesPlatform& platform);

    void Authenticate() override;
    void ReportPlayerStats() override;
    void ShowLeaderboard() override;
    void Initialize() override;

    bool IsSigned() const { return _isSigned; }

private:
    void Report(long long score, const std::string& leaderboardId);

    // Held by reference, like the platform, so both must outlive this object.
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    Sdk::GameServices::GameServicesPlatform& _platform;
    StaticData::LeaderboardKeys _keys;
    // Null until Initialize; ReportPlayerStats does nothing while it is.
    Data::PlayerProgress* _progress = nullptr;
    // Rewritten by each sign-in answer, so a later failure clears it.
    bool _isSigned = false;
};

} // namespace CodeBase::Platform
