#pragma once

#include "core/IPlayerMoneyState.h"
#include "engine/base/Event.h"

namespace CodeBase::Data {

// The player's coin balance. Nothing here checks amounts: a withdrawal larger
// than the balance leaves it negative, so callers ask EnoughCoins first.
class PlayerMoney : public IPlayerMoneyState {
public:
    PlayerMoney() = default;
    explicit PlayerMoney(int coinsCount)
        : Coins(coinsCount)
    {
    }

    int Coins = 0;

    // Raised after Coins changed through AddCoins or WithdrawCoins. Not saved.
    Engine::Event<> BalanceChanged;

    void AddCoins(int count);
    // For payments that announce themselves later (the coin burst on screen).
    void AddCoinsSilent(int count) { Coins += count; }
    void WithdrawCoins(int count);
    bool EnoughCoins(int price) const override { return Coins >= price; }
};

} // namespace CodeBase::Data
