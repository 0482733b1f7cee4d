/*
 * Answers sign-ins and score reports through a queue of delayed calls and keeps the best score per
 * leaderboard in a map mirrored to the preference store. A request packs its work and callback
 * into a closure for Schedule, which runs from Update, or inside the call for an immediate
 * sign-in. Activate has to come before a sign-in, and a successful sign-in before score reports
 * and the leaderboard view take effect.
 */
#include "sdk/gameservices/GameServicesPlatform.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Sdk::GameServices {
namespace {

constexpr std::string_view Tag = "GameServices";

const char* StatusName(SignInStatus status)
{
    switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
    }
    return "?";
}

} // namespace

GameServicesPlatform::GameServicesPlatform(Engine::IPreferenceStore& preferences, GameServicesSettings settings)
    : _preferences(preferences)
    , _settings(std::move(settings))
{
    Load();
}

void GameServicesPlatform::Activate()
{
    _calls.Add("Activate");
    _activated = true;
}

void GameServicesPlatform::Authenticate(SignInCallback done)
{
    _calls.Add("Authenticate");
    SignIn("automatic", _settings.automaticSignIn, std::move(done));
}

void GameServicesPlatform::ManuallyAuthenticate(SignInCallback done)
{
    _calls.Add("ManuallyAuthenticate");
    SignIn("manual", _settings.manualSignIn, std::move(done));
}

// Common path of both sign-ins. The reply is a copy, so forcing InternalError on it leaves the
// settings alone, and the scripted delay still applies. The status is fixed when the call is made:
// activating while the answer is pending does not rescue it.
void GameServicesPlatform::SignIn(const char* kind, SignInReply reply, SignInCallback done)
{
    if (!_activated)
        reply.status = SignInStatus::InternalError;
    Schedule(reply.delaySeconds, reply.immediate, [this, kind, status = reply.status, done = std::move(done)] {
        // A failed attempt does not end a session that is already open.
        _authenticated = _authenticated || status == SignInStatus::Success;
        if (status == SignInStatus::Success)
            Engine::Log::Info(Tag, Engine::Format("{} sign-in succeeded", kind));
        else
            Engine::Log::Warning(Tag,
                Engine::Format(
                    "{} sign-in failed: {}{}", kind, StatusName(status), _activated ? "" : " (not activated)"));
        // The session flag is already set, so the callback can open the leaderboard view right
        // away.
        if (done)
            done(status);
    });
}

void GameServicesPlatform::ReportScore(std::int64_t score, std::string_view leaderboardId, ReportCallback done)
{
    _calls.Add(Engine::Format("ReportScore({}, {})", leaderboardId, score));
    const bool wellFormed = !leaderboardId.empty() && leaderboardId.size() <= MaxIdLength;
    // The id is copied because the caller's view may be gone by the time the call runs.
    Schedule(_settings.reportDelaySeconds, false,
        [this, score, wellFormed, id = std::string(leaderboardId), done = std::move(done)] {
            // The first reason that applies wins. Sign-in is tested at delivery, so a report made
            // while a sign-in is pending passes if that sign-in is answered first. An id that
            // already has a board is accepted even when all 64 are taken.
            const char* refusal = nullptr;
            if (!_authenticated)
                refusal = "not signed in";
            else if (!wellFormed)
                refusal = "malformed leaderboard id";
            else if (!_boards.contains(id) && _boards.size() >= MaxLeaderboards)
                refusal = "too many leaderboards";
            else if (!_settings.reportsSucceed)
                refusal = "the service refused the score";
            if (refusal != nullptr) {
                Engine::Log::Warning(Tag, Engine::Format("score {} for {} not reported: {}", score, id, refusal));
            } else {
                // With 500 stored, a report of 400 or 500 saves nothing, yet its callback gets
                // true; 600 replaces it. A first score is kept whatever its value, even below 0.
                auto [it, added] = _boards.try_emplace(id, score);
                if (added || score > it->second) {
                    it->second = score;
                    Save();
                }
            }
            if (done)
                done(refusal == nullptr);
        });
}

std::optional<std::int64_t> GameServicesPlatform::BestScore(std::string_view leaderboardId) const
{
    const auto it = _boards.find(leaderboardId);
    if (it == _boards.end())
        return std::nullopt;
    return it->second;
}

void GameServicesPlatform::ShowAllLeaderboards()
{
    _calls.Add("ShowAllLeaderboards");
    if (!_authenticated) {
        Engine::Log::Warning(Tag, "leaderboards asked for while not signed in");
        return;
    }
    // State changes before the event is raised, so a listener sees the view as open and may close
    // it at once.
    ++_viewRequests;
    _viewShowing = true;
    LeaderboardViewRequested.Invoke();
}

void GameServicesPlatform::CloseView()
{
    if (!_viewShowing)
        return;
    _calls.Add("CloseView");
    _viewShowing = false;
}

void GameServicesPlatform::Load()
{
    if (!_preferences.HasKey(LeaderboardsKey))
        return;
    const Engine::detail::Json stored = Engine::detail::ParseDocument(_preferences.GetString(LeaderboardsKey));
    if (stored.is_discarded() || !stored.is_object()) {
        Engine::Log::Warning(Tag, "the stored leaderboards cannot be read; they start empty");
        return;
    }
    for (const auto& [id, score] : stored.items()) {
        // The same limits as for reports. A bad entry costs only itself; a fractional number such
        // as 12.5 counts as bad.
        if (!score.is_number_integer() || id.empty() || id.size() > MaxIdLength || _boards.size() >= MaxLeaderboards) {
            Engine::Log::Warning(Tag, "a stored leaderboard entry is malformed and skipped");
            continue;
        }
        _boards.emplace(id, score.get<std::int64_t>());
    }
}

void GameServicesPlatform::Save()
{
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& [id, score] : _boards)
        boards[id] = score;
    // The replace handler substitutes bytes that are not valid UTF-8, where the default one would
    // throw.
    _preferences.SetString(LeaderboardsKey, boards.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void GameServicesPlatform::Schedule(double delaySeconds, bool immediate, std::function<void()> call)
{
    _replies.Schedule(delaySeconds, immediate, std::move(call));
}

void GameServicesPlatform::Update(double deltaSeconds)
{
    _replies.Update(deltaSeconds);
}

} // namespace Sdk::GameServices
