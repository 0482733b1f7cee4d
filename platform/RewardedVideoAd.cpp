/*
 * Runs the retry cycle of an ad unit, while the loading itself is left to the derived class. A
 * failed load passed to OnLoadFailed either schedules another Load through a coroutine or marks
 * the unit as stopped. RetryAfterStop leaves that state.
 */
#include "platform/RewardedVideoAd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/ICoroutineRunner.h"
#include "core/ILogService.h"
#include "engine/base/Format.h"

namespace CodeBase::Platform {

namespace {
// The parameters are taken by value because the coroutine outlives the call that started it. The
// reload captures the ad by pointer, so the weak pointer has to be checked after the wait and
// before the call.
Engine::Routine ReloadAfter(float seconds, std::weak_ptr<bool> alive, std::function<void()> reload)
{
    co_await Engine::WaitForSeconds(seconds);
    if (!alive.expired())
        reload();
}
} // namespace

RewardedVideoAd::RewardedVideoAd(
    std::string unitId, Services::Logging::ILogService& logService, Infrastructure::ICoroutineRunner& runner)
    : _logService(logService)
    , _unitId(std::move(unitId))
    , _runner(runner)
{
    if (_unitId.empty())
        throw std::invalid_argument("Value cannot be null or empty. (Parameter 'unitId')");
}

RewardedVideoAd::~RewardedVideoAd() = default;

float RewardedVideoAd::RetryDelaySeconds(int attempt)
{
    // The exponent is held between 0 and 6: attempt 3 gives 8 seconds, attempt 9 gives 64.
    return std::ldexp(1.0f, std::clamp(attempt, 0, MaxDelayExponent));
}

void RewardedVideoAd::ResetRetryAttempts()
{
    _retryAttempts = 0;
    _stopped = false;
}

void RewardedVideoAd::OnPlayFailed(std::string_view error)
{
    _logService.Write(_unitId, "Failed to Play Rewarded Video. Error: " + std::string(error));
}

void RewardedVideoAd::OnLoadFailed(std::string_view error)
{
    _logService.Write(_unitId, "Failed to Load Rewarded Video. Error: " + std::string(error));
    if (_retryAttempts < MaxRetries) {
        TryReload();
        return;
    }
    _stopped = true;
    _logService.Write(_unitId, "Rewarded video stopped reloading; it tries again after the next race");
}

void RewardedVideoAd::TryReload()
{
    // Counted before the delay is worked out, so the first retry is attempt 1 and waits 2 seconds.
    const int attempt = ++_retryAttempts;
    const float delay = RetryDelaySeconds(attempt);
    _logService.Write(_unitId, Engine::Format("Attempt to load RV {0}. Delay - {1}", attempt, delay));
    _runner.StartCoroutine(ReloadAfter(delay, _alive, [this] { Load(); }));
}

void RewardedVideoAd::RetryAfterStop()
{
    if (!_stopped)
        return;
    _logService.Write(_unitId, "Rewarded video tries to load again");
    // Reset before Load, so a failure reported during that call counts as the first and does not
    // stop the unit again.
    ResetRetryAttempts();
    Load();
}

} // namespace CodeBase::Platform
