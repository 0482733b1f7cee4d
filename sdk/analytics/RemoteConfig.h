#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/RecentLines.h"

namespace Sdk::Analytics {

using RemoteValues = std::map<std::string, std::string, std::less<>>;

struct RemoteConfigSettings {
    // A JSON object of key -> value. Strings are taken as they stand, other
    // values as their JSON text ("true", "3"); nulls are skipped. Empty: no
    // file, only the overrides.
    std::filesystem::path dataFile;
    // Local values that win over whatever the service delivers.
    RemoteValues overrides;
    bool fetchSucceeds = true;
    // Update time between Start and the delivery of the values.
    double fetchDelaySeconds = 1.0;
};

// A stand-in for the analytics service's remote configuration: values by key
// that become ready some time after the service starts, with an update event.
//
// As with the real service, the values arrive on a thread of their own: Start
// hands the fetch (reading the data file) to a worker thread, which posts its
// result into an inbox. The main thread takes it out in Update once
// fetchDelaySeconds of Update time have passed (waiting for the worker if it
// is somehow still reading), so readiness comes on the same frame in every
// run, and Updated is raised on the main thread only, from Update. A fetch
// that fails (scripted, missing or malformed file) logs why and leaves the
// configuration not ready: the game keeps its own defaults.
//
// Everything but PostFromAnyThread is for the main thread.
class RemoteConfig {
public:
    explicit RemoteConfig(RemoteConfigSettings settings = {});
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Begins the fetch (once; later calls are ignored).
    void Start();
    bool IsReady() const { return _ready; }
    // The value of key once ready; defaultValue before, or when it is absent.
    std::string GetValue(std::string_view key, std::string_view defaultValue = {}) const;
    // Raised on the main thread, from Update, each time values arrive.
    Engine::Event<> Updated;

    // Delivers what has arrived; call once per frame with its length in seconds.
    void Update(double deltaSeconds);

    // A later push of values by the service, from any thread: delivered by the
    // next Update after the first fetch has been delivered. Overrides still win.
    void PostFromAnyThread(RemoteValues values);

    // Blocks until the fetch's worker has posted its result; lets a test check
    // that a value waiting in the inbox is not seen before the game pumps.
    void WaitUntilFetched();
    // The latest operations (RecentLines; not the read-outs): "Start".
    const std::vector<std::string>& Calls() const { return _calls.Lines(); }

private:
    struct Fetched {
        bool success = false;
        std::string error;
        RemoteValues values;
    };

    static Fetched Fetch(const RemoteConfigSettings& settings);
    void Apply(const RemoteValues& values);

    RemoteConfigSettings _settings;
    bool _started = false;
    bool _delivered = false;
    double _elapsed = 0.0;
    bool _ready = false;
    RemoteValues _values;
    Engine::RecentLines _calls;
    std::thread _worker;

    // The inbox, shared with the worker and with PostFromAnyThread.
    std::mutex _mutex;
    std::condition_variable _fetchedSignal;
    std::optional<Fetched> _fetched;
    std::vector<RemoteValues> _pushes;
};

} // namespace Sdk::Analytics
