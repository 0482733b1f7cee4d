#include "core/PlayerMoney.h"

namespace CodeBase::Data {

void PlayerMoney::AddCoins(int count)
{
    Coins += count;
    BalanceChanged();
}

void PlayerMoney::WithdrawCoins(int count)
{
    Coins -= count;
    BalanceChanged();
}

} // namespace CodeBase::Data
