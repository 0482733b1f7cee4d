/*
 * Signs the player in anonymously. EnsureSignedIn checks the config, the progress and earlier
 * attempts and initializes the cloud services if needed; SignIn then stores the player id and
 * raises SignedIn. Either asynchronous step can end in Fail, which only logs.
 */
#include "online/AccountService.h"

#include "core/IPersistentProgressService.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "sdk/account/CloudServices.h"

namespace CodeBase::Online {

AccountService::AccountService(const StaticData::CloudServicesConfig& config,
    Services::PersistentProgress::IPersistentProgressService& progress, int unlockAfterRaces,
    Sdk::Account::CloudServices& cloud)
    : _config(config)
    , _progress(progress)
    , _unlockAfterRaces(unlockAfterRaces)
    , _cloud(cloud)
{
}

bool AccountService::Unlocked() const
{
    // With a threshold of 3, LevelId 2 is still locked and 3 is unlocked.
    return _progress.Progress().LevelId >= _unlockAfterRaces;
}

void AccountService::EnsureSignedIn()
{
    if (!(_config.ServicesEnabled && _config.AuthEnabled && _playerId.empty() && Unlocked()) || _attempted) {
        Engine::Log::Info("Account",
            Engine::Format("[Account] Sign in skipped: services={0} auth={1} ",
                _config.ServicesEnabled ? "True" : "False", _config.AuthEnabled ? "True" : "False")
                + Engine::Format("races={0}/{1}", _progress.Progress().LevelId, _unlockAfterRaces));
        return;
    }
    // Set before any asynchronous work, so a call made while the first is pending starts nothing.
    // It is not cleared on failure, so a failed sign-in is not retried.
    _attempted = true;
    if (_cloud.IsInitialized()) {
        SignIn();
        return;
    }
    // The callback captures this, so the service must still exist when it runs.
    _cloud.InitializeAsync(_config.EnvironmentName, [this](const std::optional<std::string>& error) {
        if (error) {
            Fail(*error);
            return;
        }
        SignIn();
    });
}

void AccountService::SignIn()
{
    auto signedIn = [this] {
        _playerId = _cloud.PlayerId();
        Engine::Log::Info("Account", "[Account] Signed in: " + _playerId);
        SignedIn.Invoke();
    };
    // An existing session is reused, and SignedIn is then raised without another request.
    if (_cloud.IsSignedIn()) {
        signedIn();
        return;
    }
    _cloud.SignInAnonymouslyAsync([this, signedIn](const std::optional<std::string>& error) {
        if (error) {
            Fail(*error);
            return;
        }
        signedIn();
    });
}

void AccountService::Fail(const std::string& error)
{
    Engine::Log::Error("Account", "[Account] Sign in failed: " + error);
}

} // namespace CodeBase::Online
