/*
 * Simulates a rewarded-ad service as a small state machine per ad unit: Idle, Loading, Ready,
 * Showing and back to Idle. Requests check and change state at once, but their outcomes are queued
 * as delayed calls that Update runs, so handlers normally fire from the frame pump. One show at a
 * time is allowed across the units, and a token ties each show to its own completion timer.
 * Initialize has to succeed before loads can fill.
 */
#include "sdk/ads/AdMediation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Sdk::Ads {
namespace {

constexpr std::string_view Tag = "Ads";

// Error codes in the style of the mediation service (negative: the client's).
constexpr int NoFillCode = 204;
constexpr int NotInitializedCode = -5;
constexpr int NotReadyCode = -24;
constexpr int AlreadyShowingCode = -23;
constexpr int DisplayFailedCode = -4205;

} // namespace

AdMediation::AdMediation(AdSettings settings)
    : _settings(std::move(settings))
{
}

void AdMediation::Initialize(std::string_view appKey)
{
    // Only the key's length may leave this function: the key itself is the
    // game's account secret.
    _calls.Add(Engine::Format("Initialize(key: {} characters)", appKey.size()));
    if (appKey.empty())
        Engine::Log::Warning(Tag, "start requested without an app key");
    else
        Engine::Log::Info(Tag, Engine::Format("start requested, app key set ({} characters)", appKey.size()));

    // Success is settled when the call is made, so later changes to the settings don't affect it.
    // The country code, in contrast, is read when the answer is announced.
    const bool success = _settings.initSucceeds && !appKey.empty();
    auto announce = [this, success] {
        // A start that fails after an earlier success leaves the service initialised, and the
        // announcement then reports success again.
        _initialized = _initialized || success;
        const SdkConfiguration configuration{_initialized ? _settings.countryCode : std::string(), _initialized};
        if (_initialized)
            Engine::Log::Info(Tag, Engine::Format("initialised, country {}", configuration.countryCode));
        else
            Engine::Log::Warning(Tag, "initialisation failed");
        Initialized.Invoke(configuration);
    };
    if (_settings.initImmediate)
        announce();
    else
        Schedule(_settings.initDelaySeconds, std::move(announce));
}

void AdMediation::SetHasUserConsent(bool consent)
{
    _calls.Add(Engine::Format("SetHasUserConsent({})", consent));
    _hasUserConsent = consent;
}

void AdMediation::SetDoNotSell(bool doNotSell)
{
    _calls.Add(Engine::Format("SetDoNotSell({})", doNotSell));
    _doNotSell = doNotSell;
}

void AdMediation::LoadRewardedAd(std::string_view adUnitId)
{
    if (adUnitId.empty())
        throw std::invalid_argument("LoadRewardedAd: the ad unit id is empty");
    _calls.Add(Engine::Format("LoadRewardedAd({})", adUnitId));
    Unit& unit = UnitFor(adUnitId);
    const std::string id(adUnitId);
    // Covers Loading, Ready and Showing alike. No event is raised, and the load already under way
    // or the ad already held is untouched.
    if (unit.state != UnitState::Idle) {
        Engine::Log::Info(Tag, Engine::Format("load of {} ignored: the unit has an ad already", id));
        return;
    }
    if (!_initialized) {
        // The unit stays Idle, so the caller can simply load again after a successful start. The
        // failure is fixed here, even if initialisation completes before the reply is delivered.
        Schedule(0.0, [this, id] {
            Engine::Log::Warning(Tag, Engine::Format("load of {} failed: not initialised", id));
            RewardedLoadFailed.Invoke(id, ErrorInfo{NotInitializedCode, "SDK not initialized"});
        });
        return;
    }
    unit.state = UnitState::Loading;
    Schedule(_settings.loadLatencySeconds, [this, id] {
        Unit& loading = UnitFor(id);
        if (loading.state != UnitState::Loading)
            return;
        if (NextLoadFills()) {
            loading.state = UnitState::Ready;
            loading.ad = AdInfo{id, {}, _settings.networkName, _settings.revenuePerImpression};
            // Handlers get a copy because one of them may show the ad at once, which rewrites the
            // unit's own AdInfo.
            const AdInfo ad = loading.ad;
            RewardedLoaded.Invoke(ad);
        } else {
            loading.state = UnitState::Idle;
            Engine::Log::Info(Tag, Engine::Format("load of {} failed: {}", id, _settings.loadError));
            RewardedLoadFailed.Invoke(id, ErrorInfo{NoFillCode, _settings.loadError});
        }
    });
}

bool AdMediation::IsRewardedAdReady(std::string_view adUnitId) const
{
    const auto it = _units.find(adUnitId);
    return it != _units.end() && it->second.state == UnitState::Ready;
}

void AdMediation::ShowRewardedAd(std::string_view adUnitId, std::string_view placement)
{
    _calls.Add(Engine::Format("ShowRewardedAd({}, {})", adUnitId, placement));
    Unit& unit = UnitFor(adUnitId);
    // The unit may never have been loaded, so id, placement and network are filled in here. A
    // failure event then still says which request it answers.
    AdInfo info = unit.ad;
    info.adUnitId = std::string(adUnitId);
    info.placement = std::string(placement);
    info.networkName = _settings.networkName;

    auto fail = [this, info](int code, std::string message) {
        Schedule(0.0, [this, info, error = ErrorInfo{code, std::move(message)}] {
            Engine::Log::Warning(Tag, Engine::Format("{} could not be shown: {}", info.adUnitId, error.message));
            RewardedDisplayFailed.Invoke(error, info);
        });
    };
    // Tested before readiness, so it also answers a second show of the unit now on screen. It
    // returns before the unit changes, so an ad that was Ready stays Ready.
    if (_showing)
        return fail(AlreadyShowingCode, "Another ad is showing");
    if (unit.state != UnitState::Ready)
        return fail(NotReadyCode, "Ad not ready");
    if (_settings.displayFails) {
        // A scripted display failure uses up the ad: the unit must load again before another show.
        unit.state = UnitState::Idle;
        unit.ad = {};
        return fail(DisplayFailedCode, _settings.displayError);
    }

    unit.state = UnitState::Showing;
    unit.ad = info;
    _showing = true;
    _showingUnit = info.adUnitId;
    _showingPlacement = info.placement;
    _showingElapsed = 0.0;
    // The completion timer remembers this number. If show 1 is dismissed the counter becomes 2, so
    // when the timer of show 1 comes due it finds 1 != 2 and gives no reward.
    const std::uint64_t token = ++_showToken;
    Schedule(0.0, [this, info] {
        Engine::Log::Info(Tag, Engine::Format("showing {} at {}", info.adUnitId, info.placement));
        RewardedDisplayed.Invoke(info);
        AdRevenuePaid.Invoke(info);
    });
    Schedule(_settings.showSeconds, [this, token] {
        if (token == _showToken)
            FinishShow(true);
    });
}

void AdMediation::DismissShowingAd()
{
    _calls.Add("DismissShowingAd");
    if (!_showing)
        return;
    ++_showToken; // the video's own end no longer applies
    // The ad counts as showing until the next Update, so "hidden" is raised from the pump, behind
    // a "displayed" that may still be queued.
    Schedule(0.0, [this] { FinishShow(false); });
}

void AdMediation::FinishShow(bool rewarded)
{
    if (!_showing)
        return;
    // All state is reset before any event is raised, so a handler of the reward or hidden event
    // can already load this unit again. The AdInfo is copied first because the unit's own is
    // cleared.
    _showing = false;
    _showingPlacement.clear();
    Unit& unit = UnitFor(_showingUnit);
    const AdInfo info = unit.ad;
    unit.state = UnitState::Idle;
    unit.ad = {};
    Engine::Log::Info(Tag, Engine::Format("{} closed{}", info.adUnitId, rewarded ? " after the reward" : " early"));
    if (rewarded)
        RewardedReceivedReward.Invoke(_settings.reward, info);
    RewardedHidden.Invoke(info);
}

AdMediation::Unit& AdMediation::UnitFor(std::string_view adUnitId)
{
    const auto it = _units.find(adUnitId);
    if (it != _units.end())
        return it->second;
    // References into a std::map survive later insertions, so callers may hold the returned Unit
    // while other units are added.
    return _units.emplace(std::string(adUnitId), Unit{}).first->second;
}

// Decides one load and advances the counter, so only loads that reach their reply count; ignored
// or uninitialised ones do not. With rate 0.5, n = 0 compares ceil(0.5) = 1 with 0 and fills,
// while n = 1 compares ceil(1.0) = 1 with ceil(0.5) = 1 and does not. The 1e-9 stops a product
// that rounding left just above a whole number from being taken one step too high. A non-finite
// rate counts as 0.
bool AdMediation::NextLoadFills()
{
    const double rate = std::clamp(std::isfinite(_settings.fillRate) ? _settings.fillRate : 0.0, 0.0, 1.0);
    const double n = static_cast<double>(_loadCount++);
    // The load fills when it takes the running count of filled loads,
    // ceil(n * rate), one step higher.
    return std::ceil((n + 1.0) * rate - 1e-9) > std::ceil(n * rate - 1e-9);
}

void AdMediation::Schedule(double delaySeconds, std::function<void()> call)
{
    _replies.Schedule(delaySeconds, std::move(call));
}

double AdMediation::ShowingSecondsLeft() const
{
    if (!_showing)
        return 0.0;
    return std::max(0.0, _settings.showSeconds - _showingElapsed);
}

void AdMediation::Update(double deltaSeconds)
{
    // The clock moves before the replies run, so a show started by a handler in this pump begins
    // at 0 and is not charged for the current frame.
    if (_showing && deltaSeconds > 0.0 && std::isfinite(deltaSeconds))
        _showingElapsed += deltaSeconds;
    _replies.Update(deltaSeconds);
}

} // namespace Sdk::Ads
