/*
 * Fetches configuration values on a worker thread and hands them to the main thread through an
 * inbox guarded by _mutex. Start launches the worker, which runs Fetch and posts one result;
 * Update takes it out once the delay has passed, merges it through Apply and raises Updated. Later
 * pushes share the lock and are drained by Update only after that first result has been handled.
 * _values and _ready are touched by the main thread alone and so need no lock.
 */
#include "sdk/analytics/RemoteConfig.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Sdk::Analytics {
namespace {

constexpr std::string_view Tag = "RemoteConfig";
// Deeper than any real configuration value. Turning a value back into text
// recurses once per level, so a hostile file nested a million deep would
// overflow the worker's stack; such values are never built.
constexpr int MaxDepth = 64;

} // namespace

RemoteConfig::RemoteConfig(RemoteConfigSettings settings)
    : _settings(std::move(settings))
{
}

// Destroying a joinable std::thread ends the program, and the worker still uses the mutex and the
// inbox, so destruction waits for a fetch in progress.
RemoteConfig::~RemoteConfig()
{
    if (_worker.joinable())
        _worker.join();
}

void RemoteConfig::Start()
{
    _calls.Add("Start");
    if (_started)
        return;
    _started = true;
    // The worker gets its own copy of the settings, so the inbox is all it shares with the main
    // thread.
    _worker = std::thread([this, settings = _settings] {
        Fetched result = Fetch(settings);
        {
            std::lock_guard lock(_mutex);
            _fetched = std::move(result);
        }
        _fetchedSignal.notify_all();
    });
}

std::string RemoteConfig::GetValue(std::string_view key, std::string_view defaultValue) const
{
    if (_ready) {
        const auto it = _values.find(key);
        if (it != _values.end())
            return it->second;
    }
    return std::string(defaultValue);
}

void RemoteConfig::Update(double deltaSeconds)
{
    if (!_started)
        return;
    if (!_delivered) {
        // Zero, negative and NaN steps all fail this test and leave the clock as it was.
        if (deltaSeconds > 0.0)
            _elapsed += deltaSeconds;
        // The small tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999,
        // which would otherwise miss a delay of 1.0 by a frame.
        if (_elapsed + 1e-9 < _settings.fetchDelaySeconds)
            return;
        Fetched fetched;
        {
            std::unique_lock lock(_mutex);
            _fetchedSignal.wait(lock, [this] { return _fetched.has_value(); });
            fetched = std::move(*_fetched);
            _fetched.reset();
        }
        _worker.join();
        // Set for a failed fetch too, and before Updated is raised, so neither a later Update nor
        // one made from a handler waits for a second result that would not come.
        _delivered = true;
        if (fetched.success) {
            Apply(fetched.values);
            Engine::Log::Info(Tag, Engine::Format("ready with {} values", _values.size()));
            Updated.Invoke();
        } else {
            Engine::Log::Warning(Tag, Engine::Format("fetch failed: {}; the game keeps its defaults", fetched.error));
        }
    }

    std::vector<RemoteValues> pushes;
    {
        std::lock_guard lock(_mutex);
        // Swapping under the lock and applying after it lets an Updated handler call
        // PostFromAnyThread without deadlock; such a push waits for the next Update.
        pushes.swap(_pushes);
    }
    for (const RemoteValues& values : pushes) {
        Apply(values);
        Engine::Log::Info(Tag, Engine::Format("updated with {} values", values.size()));
        Updated.Invoke();
    }
}

void RemoteConfig::PostFromAnyThread(RemoteValues values)
{
    std::lock_guard lock(_mutex);
    _pushes.push_back(std::move(values));
}

void RemoteConfig::WaitUntilFetched()
{
    if (!_started)
        return;
    std::unique_lock lock(_mutex);
    // Once Update has emptied the inbox _fetched stays empty, so without _delivered a late call
    // would block forever.
    _fetchedSignal.wait(lock, [this] { return _fetched.has_value() || _delivered; });
}

void RemoteConfig::Apply(const RemoteValues& values)
{
    for (const auto& [key, value] : values)
        _values.insert_or_assign(key, value);
    // Written again after every delivery, so a push of "kept" cannot replace its override. Keys a
    // push does not mention keep their earlier values.
    for (const auto& [key, value] : _settings.overrides)
        _values.insert_or_assign(key, value);
    _ready = true;
}

RemoteConfig::Fetched RemoteConfig::Fetch(const RemoteConfigSettings& settings)
{
    Fetched result;
    if (!settings.fetchSucceeds) {
        result.error = "the service did not answer";
        return result;
    }
    // With no data file the fetch succeeds with no values, and Apply then fills in the overrides
    // alone.
    if (!settings.dataFile.empty()) {
        std::ifstream file(settings.dataFile, std::ios::binary);
        if (!file) {
            result.error = Engine::Format("cannot read {}", settings.dataFile.string());
            return result;
        }
        std::stringstream text;
        text << file.rdbuf();
        bool tooDeep = false;
        const Engine::detail::Json document = Engine::detail::ParseDocument(text.str(), MaxDepth, &tooDeep);
        if (tooDeep) {
            result.error = Engine::Format("{} is nested too deeply", settings.dataFile.string());
            return result;
        }
        if (document.is_discarded() || !document.is_object()) {
            result.error = Engine::Format("{} is not a JSON object", settings.dataFile.string());
            return result;
        }
        for (const auto& [key, value] : document.items()) {
            if (value.is_null())
                continue;
            // dump() would put quotes around a string, turning B into "B", so strings are taken
            // directly; true becomes "true" and 3 becomes "3".
            result.values.insert_or_assign(key, value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    result.success = true;
    return result;
}

} // namespace Sdk::Analytics
