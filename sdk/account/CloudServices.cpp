/*
 * Answers initialisation and anonymous sign-in requests from configured replies and keeps the
 * resulting session state. A request notes itself in _calls, copies its Reply from the settings,
 * adjusts the copy to the current state and hands a closure to Schedule; state changes when that
 * closure runs, normally from Update. Initialisation has to have been answered before sign-in is
 * requested, since that check is made at the call. SignOut takes effect inside the call, without
 * the queue.
 */
#include "sdk/account/CloudServices.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Sdk::Account {
namespace {

constexpr std::string_view Tag = "Account";

std::string NewPlayerId()
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    id.reserve(32);
    while (id.size() < 32) {
        // One draw supplies eight digits, lowest four bits first, so 0x1234abcd appends
        // "dcba4321"; four draws fill the id.
        std::uint32_t bits = device();
        for (int i = 0; i < 8; ++i, bits >>= 4)
            id += Digits[bits & 0xF];
    }
    return id;
}

} // namespace

CloudServices::CloudServices(Engine::IPreferenceStore& preferences, CloudServicesSettings settings)
    : _preferences(preferences)
    , _settings(std::move(settings))
{
}

bool CloudServices::IsPlayerId(std::string_view text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

void CloudServices::InitializeAsync(std::string_view environmentName, Completion done)
{
    _calls.Add(Engine::Format("Initialize({})", environmentName));
    Reply reply = _settings.initialize;
    if (_initialized)
        reply.success = true;
    else if (environmentName.empty())
        reply = Reply{false, "the environment name is empty", 0.0, reply.immediate};
    Schedule(reply, [this, reply, environment = std::string(environmentName), done = std::move(done)] {
        std::optional<std::string> error;
        if (reply.success) {
            // Checked again because two requests can be queued before either is answered; the
            // first to run sets the environment and the later one leaves it alone.
            if (!_initialized) {
                _initialized = true;
                _environment = environment;
                Engine::Log::Info(Tag, Engine::Format("cloud services initialised ({})", _environment));
            }
        } else {
            error = reply.error;
            Engine::Log::Warning(Tag, Engine::Format("cloud services initialisation failed: {}", reply.error));
        }
        if (done)
            done(error);
    });
}

void CloudServices::SignInAnonymouslyAsync(Completion done)
{
    _calls.Add("SignInAnonymously");
    Reply reply = _settings.signIn;
    if (!_initialized)
        reply = Reply{false, "the cloud services are not initialised", 0.0, reply.immediate};
    else if (_signedIn)
        reply.success = true;
    Schedule(reply, [this, reply, done = std::move(done)] {
        std::optional<std::string> error;
        bool newSession = false;
        if (reply.success) {
            if (!_signedIn) {
                _playerId = StoredOrNewPlayerId();
                _signedIn = true;
                newSession = true;
                Engine::Log::Info(Tag, Engine::Format("signed in anonymously as {}", _playerId));
            }
        } else {
            error = reply.error;
            Engine::Log::Warning(Tag, Engine::Format("sign-in failed: {}", reply.error));
        }
        // The callback runs before the events, with _signedIn and _playerId already updated.
        // SignedIn is raised for a new session, not for a repeated sign-in.
        if (done)
            done(error);
        if (error)
            SignInFailed.Invoke(*error);
        else if (newSession)
            SignedIn.Invoke();
    });
}

void CloudServices::SignOut(bool clearCredentials)
{
    _calls.Add(Engine::Format("SignOut(clearCredentials={})", clearCredentials));
    // Comes before the signed-in check, so the stored id can be cleared even with no session open.
    if (clearCredentials) {
        _preferences.DeleteKey(PlayerIdKey);
        _preferences.Flush();
    }
    if (!_signedIn)
        return;
    // State is reset before SignedOut is raised, so handlers see an empty player id.
    _signedIn = false;
    _playerId.clear();
    Engine::Log::Info(Tag, "signed out");
    SignedOut.Invoke();
}

std::string CloudServices::StoredOrNewPlayerId()
{
    if (_preferences.HasKey(PlayerIdKey)) {
        std::string stored = _preferences.GetString(PlayerIdKey);
        if (IsPlayerId(stored))
            return stored;
        Engine::Log::Warning(Tag, "the stored player id is malformed; a new player is made");
    }
    std::string id = NewPlayerId();
    _preferences.SetString(PlayerIdKey, id);
    // A failed write is logged and the id is still returned, so sign-in goes ahead with it.
    if (!_preferences.Flush())
        Engine::Log::Error(Tag, "the new player id could not be written to disk");
    return id;
}

void CloudServices::Schedule(const Reply& reply, std::function<void()> call)
{
    _replies.Schedule(reply.delaySeconds, reply.immediate, std::move(call));
}

void CloudServices::Update(double deltaSeconds)
{
    _replies.Update(deltaSeconds);
}

} // namespace Sdk::Account
