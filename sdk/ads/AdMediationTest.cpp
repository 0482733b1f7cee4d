/*
 * Runs the ad service through scripted settings and compares the exact sequence of notifications
 * after each pump. A Recorder turns events into text lines, and Take empties it so that each check
 * sees only what happened since the last one. Most scenarios initialise, pump once and discard
 * that event before the part under test. Time passes only through Update, so latencies and show
 * lengths are hit exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "sdk/ads/AdMediation.h"

namespace Sdk::Ads {
namespace {

// An 86-character key of the shape the game uses; it must never surface.
const std::string SecretKey = "Zq7Xr7_Cs7Og1-Zp6Kq7Tu7Hl9Mj4Nv8Dx5Aq7At2Jj9Qn6Fr4Ld9Mk7Af2Bi8Ui1Ca6So9Iq7Md8Rr5Dn2Ob1";
constexpr const char* Unit = "rewarded-unit";

// Subscribes to every notification and writes them down in one line each.
struct Recorder {
    // The handlers capture this, so a Recorder must stay where it was built, neither copied nor
    // moved. Declare it after the AdMediation it listens to, so that it is destroyed first.
    explicit Recorder(AdMediation& ads)
    {
        bag += ads.Initialized.Subscribe([this](const SdkConfiguration& c) {
            events.push_back(
                "Initialized(" + c.countryCode + ", " + (c.isSuccessfullyInitialized ? "ok" : "failed") + ")");
        });
        bag += ads.RewardedLoaded.Subscribe(
            [this](const AdInfo& a) { events.push_back("Loaded(" + a.adUnitId + ")"); });
        bag += ads.RewardedLoadFailed.Subscribe([this](const std::string& unit, const ErrorInfo& e) {
            events.push_back("LoadFailed(" + unit + ", " + e.message + ")");
        });
        bag += ads.RewardedDisplayed.Subscribe(
            [this](const AdInfo& a) { events.push_back("Displayed(" + a.placement + ")"); });
        bag += ads.RewardedDisplayFailed.Subscribe([this](const ErrorInfo& e, const AdInfo& a) {
            events.push_back("DisplayFailed(" + a.placement + ", " + e.message + ")");
        });
        bag += ads.RewardedHidden.Subscribe(
            [this](const AdInfo& a) { events.push_back("Hidden(" + a.placement + ")"); });
        bag += ads.RewardedReceivedReward.Subscribe([this](const Reward& r, const AdInfo& a) {
            events.push_back("Reward(" + a.placement + ", " + std::to_string(r.amount) + ")");
        });
        bag += ads.AdRevenuePaid.Subscribe([this](const AdInfo& a) {
            revenue += a.revenue;
            events.push_back("Revenue(" + a.placement + ")");
        });
    }
    // Returns the lines so far and leaves the list empty. Calling it without using the result
    // discards events that a test doesn't care about.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    double revenue = 0.0;
    // Declared last so that it is destroyed first: the subscriptions end before the vector their
    // handlers write to is gone.
    Engine::SubscriptionBag bag;
};

// Latency and show length are sums of quarter and half seconds that a double holds exactly, so
// steps such as 0.25 + 0.25 land on the due time. The country differs from the default, which
// proves that the setting is passed through.
AdSettings Quick()
{
    AdSettings settings;
    settings.loadLatencySeconds = 0.5;
    settings.showSeconds = 2.0;
    settings.countryCode = "DE";
    return settings;
}

TEST(AdMediation, StartsWithTheKeyAndNeverLogsIt)
{
    // Created before the service so that it captures everything logged from construction on.
    Engine::LogCapture log;
    AdMediation ads(Quick());
    Recorder recorder(ads);
    ads.SetHasUserConsent(false);
    ads.SetDoNotSell(true);
    ads.Initialize(SecretKey);
    // Initialize has returned but nothing has been pumped, so no answer may have been raised yet.
    EXPECT_TRUE(recorder.events.empty());
    ads.Update(1.0 / 60.0);

    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Initialized(DE, ok)"});
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_FALSE(ads.HasUserConsent());
    EXPECT_TRUE(ads.IsDoNotSell());
    EXPECT_EQ(ads.Calls(),
        (std::vector<std::string>{"SetHasUserConsent(false)", "SetDoNotSell(true)", "Initialize(key: 86 characters)"}));

    // Neither the whole key nor a telling fragment of it.
    for (const std::string& text : {log.Text(), ads.Calls().back()}) {
        EXPECT_EQ(text.find(SecretKey), std::string::npos);
        // Eight characters from the start and eight from offset 40 catch a log line that shortens
        // or masks the key instead of printing it whole.
        EXPECT_EQ(text.find(SecretKey.substr(0, 8)), std::string::npos);
        EXPECT_EQ(text.find(SecretKey.substr(40, 8)), std::string::npos);
    }
    EXPECT_TRUE(log.Contains("86 characters"));
}

TEST(AdMediation, FailedStartStillAnnouncesItself)
{
    const struct {
        const char* name;
        bool succeeds;
        std::string key;
        double delay;
    } cases[] = {
        {"scripted failure", false, SecretKey, 0.0},
        {"empty key", true, "", 0.0},
        {"late failure", false, SecretKey, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettings settings = Quick();
        settings.initSucceeds = c.succeeds;
        settings.initDelaySeconds = c.delay;
        AdMediation ads(settings);
        Recorder recorder(ads);
        ads.Initialize(c.key);
        // 300 frames of 1/60 s make 5 s, enough for the 3 s delay of the late failure. The loop
        // ends at the first event, so the zero-delay rows need a single frame.
        for (int frame = 0; frame < 300 && recorder.events.empty(); ++frame)
            ads.Update(1.0 / 60.0);
        EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Initialized(, failed)"});
        EXPECT_FALSE(ads.IsInitialized());

        // A load after a failed start must be answered with an error rather than left silent.
        ads.LoadRewardedAd(Unit);
        ads.Update(1.0);
        EXPECT_EQ(recorder.Take(), std::vector<std::string>{"LoadFailed(rewarded-unit, SDK not initialized)"});
    }
}

TEST(AdMediation, RewardedVideoLoadsShowsAndCompletesByItself)
{
    AdMediation ads(Quick());
    Recorder recorder(ads);
    ads.Initialize(SecretKey);
    ads.Update(0.0);
    recorder.Take();

    ads.LoadRewardedAd(Unit);
    ads.LoadRewardedAd(Unit); // already loading: ignored
    // Two steps of 0.25 s reach the 0.5 s latency exactly on the second, so the unit must not be
    // ready after the first.
    ads.Update(0.25);
    EXPECT_FALSE(ads.IsRewardedAdReady(Unit));
    ads.Update(0.25);
    EXPECT_TRUE(ads.IsRewardedAdReady(Unit));
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Loaded(rewarded-unit)"});

    ads.ShowRewardedAd(Unit, "legacy_Skip_Level");
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsRewardedAdReady(Unit));
    // The show lasts 2 s. The first 1 s step delivers the start events, which were queued without
    // delay; the second reaches 2 s and brings the reward, then the close.
    ads.Update(1.0);
    EXPECT_EQ(
        recorder.Take(), (std::vector<std::string>{"Displayed(legacy_Skip_Level)", "Revenue(legacy_Skip_Level)"}));
    EXPECT_TRUE(ads.IsShowing());
    ads.Update(1.0);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Reward(legacy_Skip_Level, 1)", "Hidden(legacy_Skip_Level)"}));
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_FALSE(ads.IsRewardedAdReady(Unit)) << "a shown ad is used up";
    EXPECT_DOUBLE_EQ(recorder.revenue, Quick().revenuePerImpression);
    // The ignored second load is in the call log as well, since requests are logged before the
    // unit's state is looked at.
    EXPECT_EQ(ads.Calls(),
        (std::vector<std::string>{"Initialize(key: 86 characters)", "LoadRewardedAd(rewarded-unit)",
            "LoadRewardedAd(rewarded-unit)", "ShowRewardedAd(rewarded-unit, legacy_Skip_Level)"}));

    // The game reloads from inside the hidden notification; that answer waits
    // for the next pump even with no latency, so one Update never loops.
    ads.Settings().loadLatencySeconds = 0.0;
    // The recorder subscribed earlier and only listens; this handler is the one that calls back
    // into the service from within a notification.
    auto reload = ads.RewardedHidden.Subscribe([&ads](const AdInfo& a) { ads.LoadRewardedAd(a.adUnitId); });
    ads.LoadRewardedAd(Unit);
    ads.Update(0.0);
    ads.ShowRewardedAd(Unit, "again");
    // Dismissed before any pump, so the start events and the close are all queued and arrive in
    // one Update, in the order they were scheduled.
    ads.DismissShowingAd();
    recorder.Take();
    ads.Update(0.0);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Displayed(again)", "Revenue(again)", "Hidden(again)"}));
    ads.Update(0.0);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Loaded(rewarded-unit)"});
}

TEST(AdMediation, FillRateSpreadsFailedLoadsEvenly)
{
    const struct {
        double fillRate;
        std::vector<bool> fills; // of six loads in a row
    } cases[] = {
        {1.0, {true, true, true, true, true, true}},
        {0.0, {false, false, false, false, false, false}},
        {0.5, {true, false, true, false, true, false}},
        {1.0 / 3.0, {true, false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fillRate);
        AdSettings settings = Quick();
        settings.fillRate = c.fillRate;
        settings.loadError = "nothing to show";
        AdMediation ads(settings);
        Recorder recorder(ads);
        ads.Initialize(SecretKey);
        ads.Update(0.0);
        recorder.Take();
        std::vector<bool> fills;
        for (int i = 0; i < 6; ++i) {
            ads.LoadRewardedAd(Unit);
            // Exactly the load latency, so each load is answered in its own step and yields a
            // single event.
            ads.Update(0.5);
            fills.push_back(ads.IsRewardedAdReady(Unit));
            const auto events = recorder.Take();
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0], fills.back() ? "Loaded(rewarded-unit)" : "LoadFailed(rewarded-unit, nothing to show)");
            if (fills.back()) { // use the ad up so the next load asks again
                // The 2 s timers of these dismissed shows stay queued. In the row with rate 1.0
                // the first comes due during the fifth load, finds a newer token and adds no
                // event.
                ads.ShowRewardedAd(Unit, "p");
                ads.DismissShowingAd();
                ads.Update(0.0);
                recorder.Take();
            }
        }
        EXPECT_EQ(fills, c.fills);
    }
}

TEST(AdMediation, ShowsThatCannotHappenFailWithoutReward)
{
    AdSettings settings = Quick();
    AdMediation ads(settings);
    Recorder recorder(ads);
    ads.Initialize(SecretKey);
    ads.Update(0.0);
    recorder.Take();

    // This unit was never loaded, yet the request is still answered with its placement name.
    ads.ShowRewardedAd(Unit, "not_loaded");
    ads.Update(0.0);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"DisplayFailed(not_loaded, Ad not ready)"});

    ads.LoadRewardedAd(Unit);
    ads.LoadRewardedAd("second-unit");
    ads.Update(0.5);
    recorder.Take();
    ads.ShowRewardedAd(Unit, "first");
    // Refused because of the first show, not for want of an ad: the second unit stays ready and is
    // used for the display failure below.
    ads.ShowRewardedAd("second-unit", "second");
    ads.Update(0.0);
    EXPECT_EQ(recorder.Take(),
        (std::vector<std::string>{
            "Displayed(first)", "Revenue(first)", "DisplayFailed(second, Another ad is showing)"}));

    ads.DismissShowingAd(); // the player closes it early
    ads.Update(0.0);
    // Goes well past the 2 s show length, so the completion timer of the dismissed show comes due
    // here and must not give a reward.
    ads.Update(5.0);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Hidden(first)"});

    // Settings are read when a show is requested, so changing them on a running service takes
    // effect at once.
    ads.Settings().displayFails = true;
    ads.ShowRewardedAd("second-unit", "broken");
    ads.Update(0.0);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"DisplayFailed(broken, Ad failed to display)"});
    EXPECT_FALSE(ads.IsRewardedAdReady("second-unit"));
    EXPECT_FALSE(ads.IsShowing());
}

} // namespace
} // namespace Sdk::Ads
