/*
 * Coins stops at the int limits instead of wrapping, and changes before BalanceChanged is raised,
 * so handlers read the new balance.
 */
#include "core/PlayerMoney.h"

#include "engine/math/Mathf.h"

namespace CodeBase::Data {

void PlayerMoney::AddCoins(int count)
{
    Coins = Engine::Mathf::SaturatingAdd(Coins, count);
    BalanceChanged();
}

void PlayerMoney::WithdrawCoins(int count)
{
    Coins = Engine::Mathf::SaturatingSubtract(Coins, count);
    BalanceChanged();
}

} // namespace CodeBase::Data
