#pragma once

#include "core/OnlineConfig.h"
#include "online/INetworkService.h"
#include "online/OnlineFwd.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Online {

// The online session service. Sessions over the rooms service come with the
// online races; until then it is never connected.
class NetworkService final : public INetworkService {
public:
    NetworkService(const StaticData::OnlineConfig& config, IAccountService& account, IOnlineGateService& gate,
        Platform::IOnlineAnalytics& analytics);

    bool IsConnected() const override { return false; }
    int Players() const override { return 0; }
    bool IsMasterClient() const override { return false; }
    std::optional<int> RoomSeed() const override { return std::nullopt; }
    void Leave() override { }

private:
    const StaticData::OnlineConfig& _config;
    IAccountService& _account;
    IOnlineGateService& _gate;
    Platform::IOnlineAnalytics& _analytics;
};

} // namespace CodeBase::Online
