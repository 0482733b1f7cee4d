#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RecentLines.h"
#include "sdk/analytics/RemoteConfig.h"

namespace Sdk::Analytics {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// One event the service accepted and sent.
struct SentEvent {
    std::uint64_t sequence = 0; // 1 for the first event of the run
    std::string category; // "progression", "design" or "impression"
    // progression: "<status>:<level 1>[:<level 2>[:<level 3>]]" ("Complete:City");
    // design: the event id; impression: "<network>:<ad unit>:<placement>"
    std::string id;
    std::optional<double> value; // progression: the score; impression: revenue in US dollars
    std::string customDimension01; // as set when the event was sent
    friend bool operator==(const SentEvent&, const SentEvent&) = default;
};

struct AnalyticsSettings {
    // Sent events are appended to this file as JSON lines, one object each.
    // Empty (the default, so tests write nothing): no file.
    std::filesystem::path eventsFile;
    // Each sent event also goes to the log.
    bool logEvents = true;
    RemoteConfigSettings remoteConfig;
};

// A stand-in for the analytics service: progression events (start, complete,
// fail with up to three level names and a score), design events (an id of
// one to five ':'-separated parts and an optional value), ad-impression
// revenue, custom dimension 01, and the switches for event submission and
// advertising-id tracking. It owns the remote configuration, which starts
// fetching when the service is initialised.
//
// Events are checked as the real service checks them; a malformed one (an
// empty part, a level 3 without a level 2, a value that is not finite) is
// logged and dropped, as is any event before Initialize. With event
// submission off, events are accepted but not sent. Main thread only.
class AnalyticsPlatform {
public:
    static constexpr std::size_t MaxPartLength = 64;
    static constexpr std::size_t MaxDesignParts = 5;
    // Sent events kept in memory for Events(); older ones are forgotten.
    static constexpr std::size_t KeptEvents = 1024;

    explicit AnalyticsPlatform(AnalyticsSettings settings = {});
    AnalyticsPlatform(const AnalyticsPlatform&) = delete;
    AnalyticsPlatform& operator=(const AnalyticsPlatform&) = delete;

    // --- start ---------------------------------------------------------------
    // Starts the service (once) and the remote configuration's fetch.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    // --- switches and dimension -------------------------------------------------
    void SetEventSubmission(bool enabled);
    bool IsEventSubmissionEnabled() const { return _submission; }
    void SetAdvertisingIdTracking(bool enabled);
    bool IsAdvertisingIdTrackingEnabled() const { return _adIdTracking; }
    // Attached to every event sent from now on.
    void SetCustomDimension01(std::string_view value);
    const std::string& CustomDimension01() const { return _dimension01; }

    // --- events ------------------------------------------------------------------
    // Each returns whether the event was sent (accepted, started, submission on).
    bool AddProgressionEvent(ProgressionStatus status, std::string_view level1, std::string_view level2 = {},
        std::string_view level3 = {}, std::optional<int> score = std::nullopt);
    bool AddDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt);
    // One ad impression's revenue, as the ad-mediation service reports it.
    bool AddImpressionEvent(
        std::string_view networkName, std::string_view adUnitId, std::string_view placement, double revenue);

    // --- remote configuration -------------------------------------------------------
    RemoteConfig& RemoteConfiguration() { return _remote; }
    const RemoteConfig& RemoteConfiguration() const { return _remote; }

    // --- frame pump and read-outs ------------------------------------------------------
    // Pumps the remote configuration; call once per frame.
    void Update(double deltaSeconds) { _remote.Update(deltaSeconds); }
    // The last KeptEvents sent events, oldest first.
    const std::deque<SentEvent>& Events() const { return _events; }
    // Events accepted while submission was off.
    int SuppressedCount() const { return _suppressed; }
    // The latest operations (RecentLines; not the read-outs), oldest first: "Initialize",
    // "SetEventSubmission(false)", "SetAdvertisingIdTracking(true)",
    // "SetCustomDimension01(A)", "AddProgressionEvent(Complete, City, 7)",
    // "AddDesignEvent(online:race:start, 3)",
    // "AddImpressionEvent(Local, unit, placement, 0.002)".
    const std::vector<std::string>& Calls() const { return _calls.Lines(); }

private:
    bool Send(std::string category, std::string id, std::optional<double> value);
    static bool IsValidPart(std::string_view part);

    AnalyticsSettings _settings;
    RemoteConfig _remote;
    bool _initialized = false;
    bool _submission = true;
    bool _adIdTracking = true;
    std::string _dimension01;
    std::uint64_t _sequence = 0;
    int _suppressed = 0;
    std::deque<SentEvent> _events;
    Engine::RecentLines _calls;
    std::ofstream _file;
    bool _fileFailed = false;
};

} // namespace Sdk::Analytics
