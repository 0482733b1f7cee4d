#pragma once

namespace CodeBase::Data {

// Read-only view of the coin balance for code that only asks about prices.
class IPlayerMoneyState {
public:
    virtual ~IPlayerMoneyState() = default;
    virtual bool EnoughCoins(int price) const = 0;
};

} // namespace CodeBase::Data
