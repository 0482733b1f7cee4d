#pragma once

#include "engine/base/DelayedCalls.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/RecentLines.h"
#include "engine/prefs/IPreferenceStore.h"

namespace Sdk::GameServices {

enum class SignInStatus { Success, InternalError, Canceled };

// How sign-ins of one kind answer. Seconds are of Update time.
struct SignInReply {
    SignInStatus status = SignInStatus::Success;
    double delaySeconds = 0.0; // 0: at the next Update
    bool immediate = false; // answer inside the call instead
};

struct GameServicesSettings {
    SignInReply automaticSignIn;
    SignInReply manualSignIn;
    bool reportsSucceed = true;
    double reportDelaySeconds = 0.0;
};

// A stand-in for the platform's game services: sign-in (automatic and
// manual), leaderboard score reports and the leaderboard view.
//
// Leaderboards are local: each id keeps its best (highest) score, in the
// preference store under LeaderboardsKey as one JSON object of id -> score.
// They are bounded (MaxLeaderboards ids of at most MaxIdLength characters);
// a report beyond that fails. The store is not flushed here: the game
// reports its totals again after every race. A stored value that cannot be
// read is logged and the boards start empty.
//
// The view is not drawn here: ShowAllLeaderboards records the request, opens
// the view (IsViewShowing, until CloseView) and raises
// LeaderboardViewRequested for whatever screen shows it.
//
// Every request answers through its callback on the main thread, from
// Update, also when it fails. Main thread only.
class GameServicesPlatform {
public:
    static constexpr std::string_view LeaderboardsKey = "sdk.gameservices.leaderboards";
    static constexpr std::size_t MaxLeaderboards = 64;
    static constexpr std::size_t MaxIdLength = 128;

    using SignInCallback = std::function<void(SignInStatus)>;
    using ReportCallback = std::function<void(bool success)>;

    explicit GameServicesPlatform(Engine::IPreferenceStore& preferences, GameServicesSettings settings = {});
    GameServicesPlatform(const GameServicesPlatform&) = delete;
    GameServicesPlatform& operator=(const GameServicesPlatform&) = delete;

    // --- sign-in -------------------------------------------------------------
    // Makes the platform ready; sign-ins before it fail with InternalError.
    void Activate();
    bool IsActivated() const { return _activated; }
    // The silent sign-in at start-up.
    void Authenticate(SignInCallback done);
    // The sign-in the player asks for (from the leaderboard button).
    void ManuallyAuthenticate(SignInCallback done);
    bool IsAuthenticated() const { return _authenticated; }

    // --- leaderboards ------------------------------------------------------------
    // Reports a score; the board keeps it when it beats the best so far. Fails
    // when not signed in, for a malformed id, or when the boards are full.
    void ReportScore(std::int64_t score, std::string_view leaderboardId, ReportCallback done);
    std::optional<std::int64_t> BestScore(std::string_view leaderboardId) const;
    const std::map<std::string, std::int64_t, std::less<>>& Leaderboards() const { return _boards; }

    // Asks for the view of all leaderboards.
    void ShowAllLeaderboards();
    int LeaderboardViewRequests() const { return _viewRequests; }
    // The view is open from ShowAllLeaderboards (signed in) until CloseView.
    bool IsViewShowing() const { return _viewShowing; }
    void CloseView();
    Engine::Event<> LeaderboardViewRequested;

    // --- frame pump and scripting ---------------------------------------------------
    void Update(double deltaSeconds);
    GameServicesSettings& Settings() { return _settings; }
    // The latest operations (RecentLines), oldest first: "Activate", "Authenticate",
    // "ManuallyAuthenticate", "ReportScore(<id>, <score>)", "ShowAllLeaderboards".
    const std::vector<std::string>& Calls() const { return _calls.Lines(); }

private:

    void SignIn(const char* kind, SignInReply reply, SignInCallback done);
    void Schedule(double delaySeconds, bool immediate, std::function<void()> call);
    void Load();
    void Save();

    Engine::IPreferenceStore& _preferences;
    GameServicesSettings _settings;
    bool _activated = false;
    bool _authenticated = false;
    int _viewRequests = 0;
    bool _viewShowing = false;
    std::map<std::string, std::int64_t, std::less<>> _boards;
    Engine::DelayedCalls _replies;
    Engine::RecentLines _calls;
};

} // namespace Sdk::GameServices
