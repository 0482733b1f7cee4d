/*
 * Checks what the analytics service and the engine statistics do with the calls they are given.
 * The platform tests drive events through the Add methods and compare the kept events, the JSON
 * lines on disk, the recorded calls and the log, covering accepted events, malformed ones and
 * those held back by the submission switch. The last test walks the engine statistics through the
 * pause, set switches, resume order. Without an events file in the settings, a test checks memory
 * and log only.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/analytics/EngineAnalytics.h"

namespace fs = std::filesystem;

namespace Sdk::Analytics {
namespace {

// The process id and the test's own name keep parallel runs apart, and removing the folder first
// clears what an earlier run with the same id may have left.
fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(testing::TempDir()) / ("sdk_analytics_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(AnalyticsPlatform, SendsEventsToMemoryAndJsonLines)
{
    // Only the outer folder exists at this point. The "out" level is left missing on purpose, so
    // reading the file back later also proves that the platform creates the parent folder.
    const fs::path file = FreshFolder("events") / "out" / "events.jsonl";
    AnalyticsSettings settings;
    settings.eventsFile = file;
    AnalyticsPlatform analytics(settings);
    analytics.Initialize();

    // Sent before the dimension is set, so the first record must keep an empty dimension while the
    // later ones carry "B". The empty levels leave no trailing ':' in the id, and the int score 7
    // is kept as 7.0.
    EXPECT_TRUE(analytics.AddProgressionEvent(ProgressionStatus::Start, "Port", {}, {}, 7));
    analytics.SetCustomDimension01("B");
    EXPECT_TRUE(analytics.AddProgressionEvent(ProgressionStatus::Complete, "City", "Race", "Lap", 12));
    EXPECT_TRUE(analytics.AddDesignEvent("online:race:start", 3.0));
    // No value is given, so the event holds nullopt and its JSON object must lack "value"
    // altogether rather than hold a null or a zero.
    EXPECT_TRUE(analytics.AddDesignEvent("online:race:eliminated"));
    EXPECT_TRUE(analytics.AddImpressionEvent("Local", "unit", "B_Skip_Level", 0.002));

    const std::vector<SentEvent> expected = {
        {1, "progression", "Start:Port", 7.0, ""},
        {2, "progression", "Complete:City:Race:Lap", 12.0, "B"},
        {3, "design", "online:race:start", 3.0, "B"},
        {4, "design", "online:race:eliminated", std::nullopt, "B"},
        {5, "impression", "Local:unit:B_Skip_Level", 0.002, "B"},
    };
    EXPECT_EQ(std::vector<SentEvent>(analytics.Events().begin(), analytics.Events().end()), expected);

    // The platform is still alive here and its file has not been closed, so each line must already
    // have reached the file when its Add call returned.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["seq"], expected[i].sequence);
        EXPECT_EQ(lines[i]["category"], expected[i].category);
        EXPECT_EQ(lines[i]["id"], expected[i].id);
        EXPECT_EQ(lines[i].contains("value"), expected[i].value.has_value());
        EXPECT_EQ(lines[i]["custom_01"], expected[i].customDimension01);
    }

    // The recorded text leaves out empty levels and an absent value, and prints 3.0 as "3". The
    // dimension call sits between the events in the order it was made.
    EXPECT_EQ(analytics.Calls(),
        (std::vector<std::string>{"Initialize", "AddProgressionEvent(Start, Port, 7)", "SetCustomDimension01(B)",
            "AddProgressionEvent(Complete, City, Race, Lap, 12)", "AddDesignEvent(online:race:start, 3)",
            "AddDesignEvent(online:race:eliminated)", "AddImpressionEvent(Local, unit, B_Skip_Level, 0.002)"}));
    // Stripping "events.jsonl" and then "out" gives the folder FreshFolder made, so nothing stays
    // behind.
    fs::remove_all(file.parent_path().parent_path());
}

TEST(AnalyticsPlatform, DropsMalformedEventsWithALogLine)
{
    AnalyticsPlatform analytics;
    Engine::LogCapture log;
    EXPECT_FALSE(analytics.AddDesignEvent("early:event")) << "nothing is sent before the service starts";
    analytics.Initialize();

    // One character over the limit, 65 with a MaxPartLength of 64; the last check of this test
    // uses exactly 64 and must pass.
    const std::string longPart(AnalyticsPlatform::MaxPartLength + 1, 'x');
    EXPECT_FALSE(analytics.AddProgressionEvent(ProgressionStatus::Fail, ""));
    EXPECT_FALSE(analytics.AddProgressionEvent(ProgressionStatus::Fail, "City", "", "Lap"));
    // A ':' inside a level would blur the id: "Fail:Ci:ty" reads as level 1 "Ci" and level 2 "ty".
    EXPECT_FALSE(analytics.AddProgressionEvent(ProgressionStatus::Fail, "Ci:ty"));
    EXPECT_FALSE(analytics.AddProgressionEvent(ProgressionStatus::Fail, longPart));
    // In order: an empty id, an empty middle part, an empty last part, six parts where five are
    // allowed, an overlong second part, and a control character.
    for (const std::string& id : {std::string(""), std::string("a::b"), std::string("a:"), std::string("a:b:c:d:e:f"),
             "a:" + longPart, std::string("bad\nline")}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(analytics.AddDesignEvent(id));
    }
    EXPECT_FALSE(analytics.AddDesignEvent("value:nan", std::nan("")));
    EXPECT_FALSE(analytics.AddImpressionEvent("Local", "unit", "p", -1.0));

    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_TRUE(log.Contains("dropped"));
    // The widest accepted shapes still pass.
    EXPECT_TRUE(analytics.AddDesignEvent("online:error:start:timeout:x"));
    EXPECT_TRUE(
        analytics.AddProgressionEvent(ProgressionStatus::Fail, std::string(AnalyticsPlatform::MaxPartLength, 'x')));
}

// The switches are set before Initialize here, so this also shows that starting the service does
// not reset them.
TEST(AnalyticsPlatform, SubmissionSwitchHoldsEventsBack)
{
    AnalyticsPlatform analytics;
    analytics.SetEventSubmission(false);
    analytics.SetAdvertisingIdTracking(false);
    analytics.Initialize();
    // The event is well formed and the service has started, yet the result is false because
    // nothing was sent; it shows up in SuppressedCount instead.
    EXPECT_FALSE(analytics.AddDesignEvent("online:match:start"));
    EXPECT_EQ(analytics.SuppressedCount(), 1);
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_FALSE(analytics.IsAdvertisingIdTrackingEnabled());

    analytics.SetEventSubmission(true);
    EXPECT_TRUE(analytics.AddDesignEvent("online:match:start"));
    // One event, not two: turning submission back on does not send what was held back earlier.
    EXPECT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Calls().front(), "SetEventSubmission(false)");
}

// The calls follow the order the class expects from a game: pause, set the switches, then resume.
// Each switch is moved away from its default, so a setter that did nothing would be noticed.
TEST(EngineAnalytics, PausedUntilResumedWithItsSwitches)
{
    EngineAnalytics engine;
    engine.DisableInitializationOnStartup();
    EXPECT_TRUE(engine.IsInitializationPaused());
    EXPECT_FALSE(engine.IsInitialized());
    engine.SetPerformanceReporting(false);
    engine.LimitUserTracking(true);
    engine.SetDeviceStatistics(false);
    engine.ResumeInitialization();
    EXPECT_TRUE(engine.IsInitialized());
    EXPECT_FALSE(engine.IsInitializationPaused());
    EXPECT_FALSE(engine.IsPerformanceReportingEnabled());
    EXPECT_TRUE(engine.IsUserTrackingLimited());
    EXPECT_FALSE(engine.IsDeviceStatisticsEnabled());
    EXPECT_EQ(engine.Calls(),
        (std::vector<std::string>{"DisableInitializationOnStartup", "SetPerformanceReporting(false)",
            "LimitUserTracking(true)", "SetDeviceStatistics(false)", "ResumeInitialization"}));
}

} // namespace
} // namespace Sdk::Analytics
