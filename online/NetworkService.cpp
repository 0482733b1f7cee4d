#include "online/NetworkService.h"

namespace CodeBase::Online {

NetworkService::NetworkService(const StaticData::OnlineConfig& config, IAccountService& account,
    IOnlineGateService& gate, Platform::IOnlineAnalytics& analytics)
    : _config(config)
    , _account(account)
    , _gate(gate)
    , _analytics(analytics)
{
}

} // namespace CodeBase::Online
