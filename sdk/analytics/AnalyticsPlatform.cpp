/*
 * Validates progression, design and impression events, turns each into a category, a
 * colon-separated id and an optional number, and passes them all to Send. Send applies the common
 * gates (started, submission enabled), numbers the event, then writes it to the log, to a file
 * with one JSON object per line, and to a bounded list in memory. Initialize must come first,
 * because events sent before it are dropped. Consent flags and the custom dimension apply to
 * events sent after they are set.
 */
#include "sdk/analytics/AnalyticsPlatform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Sdk::Analytics {
namespace {

constexpr std::string_view Tag = "Analytics";

// The names become the first part of a progression id, so changing one changes the ids that are
// sent. The last return covers a value outside the enum.
const char* StatusName(ProgressionStatus status)
{
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    return "?";
}

std::string ValueText(std::optional<double> value)
{
    return value ? Engine::Format("{}", *value) : std::string("-");
}

} // namespace

// The remote part is built from the _settings member because the parameter has been moved from by
// then. Members initialise in declaration order, so _settings must be declared before _remote.
AnalyticsPlatform::AnalyticsPlatform(AnalyticsSettings settings)
    : _settings(std::move(settings))
    , _remote(_settings.remoteConfig)
{
}

void AnalyticsPlatform::Initialize()
{
    _calls.Add("Initialize");
    if (_initialized)
        return;
    _initialized = true;
    if (!_settings.eventsFile.empty()) {
        // A failure to create the folder is ignored because opening the file below then fails as
        // well and is reported there.
        std::error_code ignored;
        std::filesystem::create_directories(_settings.eventsFile.parent_path(), ignored);
        // Appending keeps the lines of earlier runs, and binary mode keeps '\n' from being
        // translated on Windows.
        _file.open(_settings.eventsFile, std::ios::app | std::ios::binary);
        if (!_file) {
            _fileFailed = true;
            Engine::Log::Error(
                Tag, Engine::Format("cannot open {}; events go to the log only", _settings.eventsFile.string()));
        }
    }
    Engine::Log::Info(Tag, "started");
    _remote.Start();
}

void AnalyticsPlatform::SetEventSubmission(bool enabled)
{
    _calls.Add(Engine::Format("SetEventSubmission({})", enabled));
    _submission = enabled;
}

void AnalyticsPlatform::SetAdvertisingIdTracking(bool enabled)
{
    _calls.Add(Engine::Format("SetAdvertisingIdTracking({})", enabled));
    _adIdTracking = enabled;
}

void AnalyticsPlatform::SetCustomDimension01(std::string_view value)
{
    _calls.Add(Engine::Format("SetCustomDimension01({})", value));
    _dimension01 = std::string(value);
}

bool AnalyticsPlatform::AddProgressionEvent(ProgressionStatus status, std::string_view level1, std::string_view level2,
    std::string_view level3, std::optional<int> score)
{
    std::string levels(level1);
    for (std::string_view level : {level2, level3})
        if (!level.empty())
            levels += Engine::Format(", {}", level);
    _calls.Add(Engine::Format(
        "AddProgressionEvent({}, {}{})", StatusName(status), levels, score ? Engine::Format(", {}", *score) : ""));

    // Level 1 is required, and level 3 is allowed only with level 2. Otherwise "a", "", "c" would
    // give the id "Start:a:c", the same as two levels "a" and "c".
    const bool valid = IsValidPart(level1) && (level2.empty() || IsValidPart(level2))
        && (level3.empty() || (IsValidPart(level3) && !level2.empty()));
    if (!valid) {
        Engine::Log::Warning(Tag, Engine::Format("progression event dropped: malformed levels '{}'", levels));
        return false;
    }
    // Complete with "world", "cave" and score 300 gives the id "Complete:world:cave" and the value
    // 300.
    std::string id = Engine::Format("{}:{}", StatusName(status), level1);
    for (std::string_view level : {level2, level3})
        if (!level.empty())
            id += Engine::Format(":{}", level);
    return Send("progression", std::move(id), score ? std::optional<double>(*score) : std::nullopt);
}

bool AnalyticsPlatform::AddDesignEvent(std::string_view eventId, std::optional<double> value)
{
    _calls.Add(Engine::Format("AddDesignEvent({}{})", eventId, value ? Engine::Format(", {}", *value) : ""));

    std::size_t parts = 0;
    bool valid = true;
    // Walks the parts between colons. For "shop:buy" the colon at 4 gives "shop", begin becomes 5,
    // and the rest gives "buy", so parts is 2. After a trailing colon begin equals the size, which
    // substr permits; the empty part it returns makes the id invalid.
    for (std::size_t begin = 0;;) {
        const std::size_t end = eventId.find(':', begin);
        valid = valid && IsValidPart(eventId.substr(begin, end == std::string_view::npos ? end : end - begin));
        ++parts;
        if (end == std::string_view::npos)
            break;
        begin = end + 1;
    }
    if (!valid || parts > MaxDesignParts || (value && !std::isfinite(*value))) {
        Engine::Log::Warning(Tag, Engine::Format("design event dropped: malformed '{}'", eventId));
        return false;
    }
    return Send("design", std::string(eventId), value);
}

bool AnalyticsPlatform::AddImpressionEvent(
    std::string_view networkName, std::string_view adUnitId, std::string_view placement, double revenue)
{
    _calls.Add(Engine::Format("AddImpressionEvent({}, {}, {}, {})", networkName, adUnitId, placement, revenue));
    // NaN compares false with everything, so the sign test alone would let it through. An empty
    // placement is accepted.
    if (networkName.empty() || adUnitId.empty() || !std::isfinite(revenue) || revenue < 0.0) {
        Engine::Log::Warning(Tag, "impression event dropped: malformed");
        return false;
    }
    return Send("impression", Engine::Format("{}:{}:{}", networkName, adUnitId, placement), revenue);
}

bool AnalyticsPlatform::Send(std::string category, std::string id, std::optional<double> value)
{
    if (!_initialized) {
        Engine::Log::Warning(Tag, Engine::Format("{} event before the service started dropped: {}", category, id));
        return false;
    }
    if (!_submission) {
        // Counts only events held back by the submission flag; malformed ones and those before the
        // start are not included.
        ++_suppressed;
        return false;
    }

    // Numbers are given only to events that pass both gates, so suppressed ones leave no gaps. The
    // dimension is copied, so later changes don't alter this event.
    SentEvent event{++_sequence, std::move(category), std::move(id), value, _dimension01};
    if (_settings.logEvents)
        Engine::Log::Info(Tag,
            Engine::Format("{} {} value {} (custom_01 '{}')", event.category, event.id, ValueText(event.value),
                event.customDimension01));
    if (_file.is_open() && !_fileFailed) {
        // The ordered variant keeps the keys in the order they are added here. The value is left
        // out when there is none.
        nlohmann::ordered_json line;
        line["seq"] = event.sequence;
        line["category"] = event.category;
        line["id"] = event.id;
        if (event.value)
            line["value"] = *event.value;
        line["custom_01"] = event.customDimension01;
        line["ad_id_tracking"] = _adIdTracking;
        // Ids come from game code and may hold any byte: replace what is not
        // UTF-8 rather than throw halfway through a line.
        _file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Flushing after each event hands the line to the system before a possible crash, and
        // brings out write errors that buffering would hide from the check below.
        _file.flush();
        if (!_file) {
            // Stays set, so the error is reported once and later events skip the file. The event
            // itself still counts as sent.
            _fileFailed = true;
            Engine::Log::Error(Tag, "cannot write the events file; events go to the log only");
        }
    }
    _events.push_back(std::move(event));
    if (_events.size() > KeptEvents)
        _events.pop_front();
    return true;
}

// The length limit is in bytes, not characters. The cast matters where char is signed: the bytes
// of non-ASCII UTF-8 text would be negative there and be taken for control characters.
bool AnalyticsPlatform::IsValidPart(std::string_view part)
{
    return !part.empty() && part.size() <= MaxPartLength && std::none_of(part.begin(), part.end(), [](char c) {
        return c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

} // namespace Sdk::Analytics
