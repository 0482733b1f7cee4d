#pragma once

#include <string>

#include "core/IService.h"
#include "engine/base/Event.h"

namespace CodeBase::Online {

// The player's anonymous identity for online matches, and whether campaign
// progress has unlocked online play.
class IAccountService : public Infrastructure::Services::IService {
public:
    virtual const std::string& PlayerId() const = 0;
    bool HasAccount() const { return !PlayerId().empty(); }
    virtual bool Unlocked() const = 0;
    // The one sign-in attempt of a run; it is not awaited and its outcome
    // only shows in PlayerId (and SignedIn).
    virtual void EnsureSignedIn() = 0;
    virtual void RequestOffer() = 0;

    Engine::Event<> SignedIn;
    Engine::Event<> OfferRequested;
};

} // namespace CodeBase::Online
