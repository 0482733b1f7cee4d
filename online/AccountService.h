/*
 * Declares the account service, which holds the sign-in state of one run and offers it through
 * IAccountService.
 */
#pragma once

#include <optional>
#include <string>

#include "core/CloudServicesConfig.h"
#include "core/CoreFwd.h"
#include "online/IAccountService.h"
#include "sdk/account/AccountFwd.h"

namespace CodeBase::Online {

// Anonymous sign-in over the cloud services, once per run and only for
// players who have unlocked online play.
class AccountService final : public IAccountService {
public:
    AccountService(const StaticData::CloudServicesConfig& config,
        Services::PersistentProgress::IPersistentProgressService& progress, int unlockAfterRaces,
        Sdk::Account::CloudServices& cloud);

    const std::string& PlayerId() const override { return _playerId; }
    bool Unlocked() const override;
    void EnsureSignedIn() override;
    // Only raises the event; neither Unlocked nor the sign-in is checked here.
    void RequestOffer() override { OfferRequested.Invoke(); }

private:
    void SignIn();
    void Fail(const std::string& error);

    // Held by value, while _progress and _cloud are references and must outlive the service.
    StaticData::CloudServicesConfig _config;
    Services::PersistentProgress::IPersistentProgressService& _progress;
    int _unlockAfterRaces;
    Sdk::Account::CloudServices& _cloud;
    // Empty until a sign-in succeeds, and EnsureSignedIn reads it that way.
    std::string _playerId;
    bool _attempted = false;
};

} // namespace CodeBase::Online
