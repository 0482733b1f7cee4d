#pragma once

#include "engine/base/DelayedCalls.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/RecentLines.h"

namespace Sdk::Ads {

// What initialisation reports.
struct SdkConfiguration {
    std::string countryCode; // ISO 3166 alpha-2, "US"
    bool isSuccessfullyInitialized = false;
};

// One loaded or shown ad.
struct AdInfo {
    std::string adUnitId;
    std::string placement; // empty until shown
    std::string networkName;
    double revenue = 0.0; // US dollars for one impression
};

struct ErrorInfo {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label = "reward";
    int amount = 1;
};

// The script: how the local ad network behaves. Seconds are of Update time.
struct AdSettings {
    std::string countryCode = "US";
    bool initSucceeds = true;
    double initDelaySeconds = 0.0; // 0: the answer comes at the next Update
    bool initImmediate = false; // answer inside Initialize instead
    // Share of loads that get an ad, 0..1. Spread evenly, not drawn: with 0.5
    // the first, third, fifth... loads fill, so a run is reproducible.
    double fillRate = 1.0;
    double loadLatencySeconds = 0.5;
    std::string loadError = "No fill";
    bool displayFails = false;
    std::string displayError = "Ad failed to display";
    // How long a rewarded video stays on screen before it completes by itself.
    double showSeconds = 2.0;
    std::string networkName = "Local Network";
    double revenuePerImpression = 0.002;
    Reward reward;
};

// A stand-in for the ad-mediation service: initialisation with the app key,
// privacy flags, and rewarded ads by ad-unit id (load, readiness, show with a
// placement name) over a local ad network whose fill, latency and failures
// are settings.
//
// Showing a rewarded ad puts the service in a "showing" state (where the game
// draws its full-screen overlay) that completes by itself after showSeconds:
// impression revenue and "displayed" when it starts, then the reward and
// "hidden" when it completes. DismissShowingAd ends it early, without reward.
//
// The app key is a secret of the game's account: it is never logged nor kept
// in the call log; only its length is.
//
// Notifications are raised on the main thread from Update (never inside the
// call that caused them, unless initImmediate). Every request answers, also
// when it fails: a failed start still raises Initialized (with the success
// flag false), a failed load raises RewardedLoadFailed, a show that cannot
// happen raises RewardedDisplayFailed. Main thread only.
class AdMediation {
public:
    explicit AdMediation(AdSettings settings = {});
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // --- start-up ------------------------------------------------------------
    // Starts the service with the game's app key and raises Initialized. An
    // empty key fails the start. Calling it again announces the state again.
    void Initialize(std::string_view appKey);
    bool IsInitialized() const { return _initialized; }
    Engine::Event<const SdkConfiguration&> Initialized;

    // --- privacy ---------------------------------------------------------------
    void SetHasUserConsent(bool consent);
    bool HasUserConsent() const { return _hasUserConsent; }
    void SetDoNotSell(bool doNotSell);
    bool IsDoNotSell() const { return _doNotSell; }

    // --- rewarded ads ------------------------------------------------------------
    // Asks for an ad for the unit. Ignored while the unit is loading, ready
    // or showing. Before a successful start it fails.
    void LoadRewardedAd(std::string_view adUnitId);
    bool IsRewardedAdReady(std::string_view adUnitId) const;
    // Shows the unit's loaded ad; the ad is used up whatever happens next.
    void ShowRewardedAd(std::string_view adUnitId, std::string_view placement);
    // A rewarded ad is on screen.
    bool IsShowing() const { return _showing; }
    // What the on-screen form shows while an ad is showing: its placement
    // name and how long it still plays before the reward (0 when nothing
    // shows, and once the reward is due).
    const std::string& ShowingPlacement() const { return _showingPlacement; }
    double ShowingSecondsLeft() const;
    // The player closes the showing ad before it completes: hidden, no reward.
    void DismissShowingAd();

    Engine::Event<const AdInfo&> RewardedLoaded;
    Engine::Event<const std::string& /*adUnitId*/, const ErrorInfo&> RewardedLoadFailed;
    Engine::Event<const AdInfo&> RewardedDisplayed;
    Engine::Event<const ErrorInfo&, const AdInfo&> RewardedDisplayFailed;
    Engine::Event<const AdInfo&> RewardedHidden;
    Engine::Event<const Reward&, const AdInfo&> RewardedReceivedReward;
    // One impression's revenue, raised when an ad is displayed.
    Engine::Event<const AdInfo&> AdRevenuePaid;

    // --- frame pump and scripting ----------------------------------------------
    // Delivers what is due; call once per frame with its length in seconds.
    void Update(double deltaSeconds);
    AdSettings& Settings() { return _settings; }
    // The latest operations (RecentLines; not the read-outs), oldest first:
    // "Initialize(key: 86 characters)", "SetHasUserConsent(false)",
    // "SetDoNotSell(true)", "LoadRewardedAd(<unit>)",
    // "ShowRewardedAd(<unit>, <placement>)", "DismissShowingAd".
    const std::vector<std::string>& Calls() const { return _calls.Lines(); }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        UnitState state = UnitState::Idle;
        AdInfo ad;
    };

    void Schedule(double delaySeconds, std::function<void()> call);
    Unit& UnitFor(std::string_view adUnitId);
    bool NextLoadFills();
    void FinishShow(bool rewarded);

    AdSettings _settings;
    bool _initialized = false;
    bool _hasUserConsent = false;
    bool _doNotSell = false;
    bool _showing = false;
    std::string _showingUnit;
    std::string _showingPlacement;
    double _showingElapsed = 0.0;
    std::uint64_t _showToken = 0;
    std::uint64_t _loadCount = 0;
    std::map<std::string, Unit, std::less<>> _units;
    Engine::DelayedCalls _replies;
    Engine::RecentLines _calls;
};

} // namespace Sdk::Ads
