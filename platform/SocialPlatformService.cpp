/*
 * Signs the player in and sends six figures of the player's progress to the leaderboards.
 * Authenticate starts the sign-in, and its answer sets the signed flag that reporting and showing
 * depend on. Initialize has to run as well, because reports read the progress through the pointer
 * it takes.
 */
#include "platform/SocialPlatformService.h"

#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "engine/base/Log.h"
#include "sdk/gameservices/GameServicesPlatform.h"

namespace CodeBase::Platform {

using Sdk::GameServices::SignInStatus;

SocialPlatformService::SocialPlatformService(Services::PersistentProgress::IPersistentProgressService& progressService,
    const Services::StaticData::IStaticDataService& staticData, Sdk::GameServices::GameServicesPlatform& platform)
    : _progressService(progressService)
    , _platform(platform)
    , _keys(staticData.SocialSettings().PrimaryLeaderboards)
{
}

void SocialPlatformService::Initialize()
{
    _progress = &_progressService.Progress();
}

void SocialPlatformService::Authenticate()
{
    _platform.Activate();
    _platform.Authenticate([this](SignInStatus status) {
        _isSigned = status == SignInStatus::Success;
        if (!_isSigned)
            Engine::Log::Info("Social", "Game services sign-in did not succeed");
    });
}

void SocialPlatformService::ReportPlayerStats()
{
    // Figures offered before sign-in or before Initialize are dropped, not queued; the next call
    // sends the values current by then.
    if (!_isSigned || !_progress)
        return;
    Report(_progress->BestScores, _keys.Scores);
    Report(_progress->Stats.Wins, _keys.Victories);
    Report(_progress->Stats.Eliminations, _keys.Eliminations);
    Report(_progress->Stats.Tricks, _keys.Tricks);
    Report(_progress->Stats.WaterFalls, _keys.Waterfalls);
    Report(_progress->Money.Coins, _keys.RichList);
}

void SocialPlatformService::Report(long long score, const std::string& leaderboardId)
{
    // The result is ignored, so a failed report is not retried here.
    _platform.ReportScore(score, leaderboardId, [](bool) {});
}

void SocialPlatformService::ShowLeaderboard()
{
    if (_isSigned) {
        _platform.ShowAllLeaderboards();
        return;
    }
    // Success here does not open the leaderboards; that takes another call.
    _platform.ManuallyAuthenticate([this](SignInStatus status) { _isSigned = status == SignInStatus::Success; });
}

} // namespace CodeBase::Platform
