#pragma once

#include "engine/base/DelayedCalls.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/RecentLines.h"
#include "engine/prefs/IPreferenceStore.h"

namespace Sdk::Account {

// How the next requests of one kind answer. Seconds are of Update time.
struct Reply {
    bool success = true;
    std::string error = "the request failed";
    double delaySeconds = 0.0; // 0: at the next Update
    bool immediate = false; // answer inside the call instead
};

struct CloudServicesSettings {
    Reply initialize;
    Reply signIn{true, "anonymous sign-in failed"};
};

// A stand-in for the cloud services with anonymous authentication:
// initialisation with an environment name, anonymous sign-in with a player
// id that stays the same on this device, sign-out.
//
// The player id is 32 lowercase hex digits drawn from std::random_device the
// first time a player signs in, and kept in the preference store under
// PlayerIdKey (flushed at once: losing it would make the player someone
// else). A stored value that is not such an id is logged and replaced.
//
// Each request answers through its callback (nullopt on success, else the
// error text) on the main thread, from Update, also when it fails. Main
// thread only.
class CloudServices {
public:
    static constexpr std::string_view PlayerIdKey = "sdk.account.playerId";

    using Completion = std::function<void(const std::optional<std::string>& error)>;

    explicit CloudServices(Engine::IPreferenceStore& preferences, CloudServicesSettings settings = {});
    CloudServices(const CloudServices&) = delete;
    CloudServices& operator=(const CloudServices&) = delete;

    // --- initialisation ------------------------------------------------------
    // An empty environment name fails. Once initialised, further calls
    // succeed at once and keep the first environment.
    void InitializeAsync(std::string_view environmentName, Completion done);
    bool IsInitialized() const { return _initialized; }
    const std::string& EnvironmentName() const { return _environment; }

    // --- authentication --------------------------------------------------------
    // Fails before initialisation. Signing in while signed in answers with
    // the same player.
    void SignInAnonymouslyAsync(Completion done);
    bool IsSignedIn() const { return _signedIn; }
    // The signed-in player's id; empty when not signed in.
    const std::string& PlayerId() const { return _playerId; }
    // Ends the session. With clearCredentials the device forgets the player:
    // the next sign-in makes a new one.
    void SignOut(bool clearCredentials = false);

    Engine::Event<> SignedIn;
    Engine::Event<const std::string& /*error*/> SignInFailed;
    Engine::Event<> SignedOut;

    // --- frame pump and scripting ----------------------------------------------
    void Update(double deltaSeconds);
    CloudServicesSettings& Settings() { return _settings; }
    // The latest operations (RecentLines), oldest first: "Initialize(production)",
    // "SignInAnonymously", "SignOut(clearCredentials=false)".
    const std::vector<std::string>& Calls() const { return _calls.Lines(); }

    // Whether text is a well-formed player id.
    static bool IsPlayerId(std::string_view text);

private:

    void Schedule(const Reply& reply, std::function<void()> call);
    std::string StoredOrNewPlayerId();

    Engine::IPreferenceStore& _preferences;
    CloudServicesSettings _settings;
    bool _initialized = false;
    std::string _environment;
    bool _signedIn = false;
    std::string _playerId;
    Engine::DelayedCalls _replies;
    Engine::RecentLines _calls;
};

} // namespace Sdk::Account
