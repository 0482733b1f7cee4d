#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"

namespace CodeBase::Platform {

// One rewarded ad unit: loading, readiness, showing, and the reloads after a
// failed load.
//
// Reloads back off in scaled game time: the first three failures in a row
// are retried after 2, 4 and 8 s; the fourth stops the unit, which then
// stays unavailable until RetryAfterStop (the ad policy calls it at the end
// of every race, so a short network loss at launch costs the player one race
// of rewards, not every reward button of the session). A successful load
// resets the count.
class RewardedVideoAd {
public:
    static constexpr int MaxRetries = 3;
    static constexpr int MaxDelayExponent = 6;

    // Throws std::invalid_argument "Value cannot be null or empty." (unitId)
    // for an empty unit id.
    RewardedVideoAd(std::string unitId, Services::Logging::ILogService& logService,
        Infrastructure::ICoroutineRunner& runner);
    virtual ~RewardedVideoAd();

    Engine::Event<bool> AvailabilityChanged;

    virtual void Load() = 0;
    // rewardedCallback when the player earned the reward, closeCallback when
    // the video is gone; each at most once per show.
    virtual void Show(std::string_view placement, std::function<void()> rewardedCallback,
        std::function<void()> closeCallback)
        = 0;
    virtual bool IsReady() const = 0;

    // After the last reload has failed: start over with a fresh count.
    // Nothing while the unit is ready, loading or waiting for a reload.
    void RetryAfterStop();
    // The unit gave up reloading after MaxRetries + 1 failures in a row.
    bool IsStopped() const { return _stopped; }
    int RetryAttempts() const { return _retryAttempts; }
    const std::string& UnitId() const { return _unitId; }

    // 2^min(attempt, 6) seconds.
    static float RetryDelaySeconds(int attempt);

protected:
    bool NotReady() const { return !IsReady(); }
    void ResetRetryAttempts();
    void OnPlayFailed(std::string_view error);
    void OnLoadFailed(std::string_view error);

    Services::Logging::ILogService& _logService;

private:
    void TryReload();

    std::string _unitId;
    Infrastructure::ICoroutineRunner& _runner;
    int _retryAttempts = 0;
    bool _stopped = false;
    // Ends a pending reload when the unit is gone first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace CodeBase::Platform
