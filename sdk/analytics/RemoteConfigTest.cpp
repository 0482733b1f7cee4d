/*
 * Checks when remote values become visible, on which thread Updated is raised, and what a failed
 * fetch leaves behind. The first test goes through AnalyticsPlatform to cover the path from
 * Initialize to delivery, while the others drive RemoteConfig directly with a delay of zero.
 * WaitUntilFetched, or the wait inside Update, removes any dependence on how fast the worker runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"
#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/analytics/RemoteConfig.h"

namespace fs = std::filesystem;

namespace Sdk::Analytics {
namespace {

// One folder per process, shared by the tests that write files; each of them removes it at its
// end.
fs::path Folder()
{
    return fs::path(testing::TempDir()) / ("sdk_remote_" + std::to_string(getpid()));
}

// The stream is a temporary, so it is flushed and closed at the end of its statement, before a
// fetch can open the path.
fs::path WriteFile(const std::string& name, const std::string& text)
{
    const fs::path folder = Folder();
    fs::create_directories(folder);
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(RemoteConfig, ValuesArriveOnTheMainThreadOnlyWhenPumped)
{
    AnalyticsSettings settings;
    settings.remoteConfig.dataFile = WriteFile("config.json",
        R"({"ad_strategy": "B", "online_enabled": true, "min_online_v": 3, "gone": null, "kept": "file",
            "nested": {"a": [1, 2]}})");
    settings.remoteConfig.overrides = {{"kept", "override"}};
    settings.remoteConfig.fetchDelaySeconds = 0.5;
    AnalyticsPlatform analytics(settings);
    RemoteConfig& remote = analytics.RemoteConfiguration();

    std::vector<std::thread::id> raisedOn;
    // Notes the thread of every raise, so the checks below cover both how often Updated fired and
    // where.
    auto subscription = remote.Updated.Subscribe([&] { raisedOn.push_back(std::this_thread::get_id()); });

    // This second must not count towards the delay: Start has not run, so Update returns before
    // adding it. If it counted, the 0.25 step below would already deliver.
    analytics.Update(1.0);
    EXPECT_FALSE(remote.IsReady()) << "nothing is fetched before the service starts";
    analytics.Initialize();
    // Without this wait, "not ready" could merely mean that the worker was slow; now the values
    // are known to be there and still unseen.
    remote.WaitUntilFetched(); // the worker's values wait in the inbox
    EXPECT_FALSE(remote.IsReady());
    EXPECT_EQ(remote.GetValue("ad_strategy", "fallback"), "fallback");
    analytics.Update(0.25);
    EXPECT_FALSE(remote.IsReady()) << "the scripted delay has not passed";
    EXPECT_TRUE(raisedOn.empty());

    // 0.25 + 0.25 reaches the delay of 0.5, so the values arrive in this very call.
    analytics.Update(0.25);
    ASSERT_TRUE(remote.IsReady());
    EXPECT_EQ(raisedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(remote.GetValue("ad_strategy"), "B");
    EXPECT_EQ(remote.GetValue("online_enabled"), "true");
    EXPECT_EQ(remote.GetValue("min_online_v"), "3");
    EXPECT_EQ(remote.GetValue("kept"), "override");
    // A null in the file is skipped, so the key counts as absent and the caller's default comes
    // back.
    EXPECT_EQ(remote.GetValue("gone", "absent"), "absent");
    // A nested value is turned back into compact JSON text, so the spaces of the file are gone.
    EXPECT_EQ(remote.GetValue("nested"), R"({"a":[1,2]})");

    // A later push from a service thread waits for the next pump, and the
    // local override still wins.
    std::thread([&remote] { remote.PostFromAnyThread({{"ad_strategy", "C"}, {"kept", "pushed"}}); }).join();
    // The pushing thread has been joined, so the push is certainly in the inbox, yet the old value
    // stays until the next Update.
    EXPECT_EQ(remote.GetValue("ad_strategy"), "B");
    // A step of zero is enough, because the delay applies only to the first fetch.
    analytics.Update(0.0);
    EXPECT_EQ(remote.GetValue("ad_strategy"), "C");
    EXPECT_EQ(remote.GetValue("kept"), "override");
    EXPECT_EQ(raisedOn.size(), 2u);
    EXPECT_EQ(raisedOn.back(), std::this_thread::get_id());
    fs::remove_all(Folder());
}

// Runs each way a fetch can fail through the same steps and expects the same outcome: not ready,
// no Updated, and a log line naming the cause.
TEST(RemoteConfig, FailedFetchLeavesItNotReadyWithALogLine)
{
    const struct {
        const char* name;
        bool succeeds;
        fs::path file;
        const char* logged;
    } cases[] = {
        {"scripted", false, {}, "did not answer"},
        {"missing file", true, fs::path(testing::TempDir()) / "no-such-remote-config.json", "cannot read"},
        {"corrupt file", true, WriteFile("corrupt.json", "{\"ad_strategy\": "), "not a JSON object"},
        {"not an object", true, WriteFile("array.json", "[1, 2]"), "not a JSON object"},
        // A value nested a million deep once overflowed the worker's stack
        // when it was turned back into text.
        {"nested too deeply", true,
            WriteFile("deep.json", "{\"ad_strategy\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}"),
            "nested too deeply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigSettings settings;
        settings.fetchSucceeds = c.succeeds;
        settings.dataFile = c.file;
        // An override is set in every case to show that a failed fetch does not apply even the
        // local values: GetValue still returns the caller's "kept".
        settings.overrides = {{"ad_strategy", "A"}};
        settings.fetchDelaySeconds = 0.0;
        RemoteConfig remote(settings);
        int updates = 0;
        auto subscription = remote.Updated.Subscribe([&] { ++updates; });
        Engine::LogCapture log;
        remote.Start();
        // With no delay this first call waits for the worker and takes the failure; the second
        // must return without waiting for another result.
        remote.Update(0.0);
        remote.Update(1.0);
        EXPECT_FALSE(remote.IsReady());
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(remote.GetValue("ad_strategy", "kept"), "kept");
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_EQ(remote.Calls(), std::vector<std::string>{"Start"});
    }
    fs::remove_all(Folder());
}

TEST(RemoteConfig, OverridesAloneMakeItReady)
{
    RemoteConfigSettings settings;
    settings.overrides = {{"online_enabled", "false"}};
    settings.fetchDelaySeconds = 0.0;
    RemoteConfig remote(settings);
    remote.Start();
    // The second call is recorded but must not start another worker: assigning to a std::thread
    // that is still joinable would end the program.
    remote.Start();
    remote.Update(0.0);
    EXPECT_TRUE(remote.IsReady());
    EXPECT_EQ(remote.GetValue("online_enabled"), "false");
    EXPECT_EQ(remote.Calls(), (std::vector<std::string>{"Start", "Start"}));
}

} // namespace
} // namespace Sdk::Analytics
