/*
 * Animates the displayed balance and ties the end of a count to the end of an announced gain. A
 * balance change or a caller starts the count, its steps go through SetDisplayed, and its
 * completion reaches OnCounterUpdated. If a gain is pending, that holds the label, fades it and
 * runs the callback. A gain therefore has to be announced before its count ends, or it waits for
 * the next one.
 */
#include "ui/CoinsCounter.h"

#include <cmath>
#include <string>

#include "core/PlayerProgress.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "ui/CoinsGainLabel.h"

namespace CodeBase::UI {

void CoinsCounter::Construct(Data::PlayerProgress& playerProgress)
{
    _playerProgress = &playerProgress;
    // Dropped before subscribing again, so a second Construct leaves the counter following only
    // the new record.
    _balanceChanged.Reset();
    _balanceChanged = playerProgress.Money.BalanceChanged.Subscribe(
        [this] { UpdateCounterSmooth(BalanceChangeDuration, 0.0f); });
    if (CoinsGainLabel* gain = _gainLabel.Get())
        gain->Initialize();
    UpdateCounter();
}

void CoinsCounter::UpdateCounter()
{
    // A count still running would overwrite the number set here.
    _counterTween.Kill();
    if (_playerProgress)
        SetDisplayed(_playerProgress->Money.Coins);
}

void CoinsCounter::UpdateCounterSmooth(float duration, float delay)
{
    if (!_playerProgress)
        return;
    const int end = _playerProgress->Money.Coins;
    _counterTween.Kill();
    // Starting from the number on screen avoids a jump: a count from 100 to 450 interrupted at 300
    // goes on from 300.
    const float from = static_cast<float>(_displayedCoins);
    // The tween runs on floats, and rounding shows whole coins, such as 275 for 274.6.
    _counterTween = Engine::TweenManager::For(GetWorld())
                        .FromTo<float>([this](float value) { SetDisplayed(static_cast<int>(std::lround(value))); },
                            from, static_cast<float>(end), duration)
                        .SetDelay(delay)
                        .SetLink(Engine::MakeHandle(GetObject()))
                        .OnComplete([this] { OnCounterUpdated(); });
}

void CoinsCounter::ShowGain(int amount)
{
    if (CoinsGainLabel* gain = _gainLabel.Get())
        gain->Show(amount);
    // The hold of an earlier gain would otherwise end during this one, clear the pending flag and
    // fade the new label.
    _gainTween.Kill();
    _gainPending = true;
    // A plain gain has no callback; one still waiting from a bonus gain is dropped without being
    // run.
    _onGainShown = nullptr;
    UpdateCounterSmooth(BalanceChangeDuration, 0.0f);
}

void CoinsCounter::ShowBonusGain(int amount, std::function<void()> onShown)
{
    if (CoinsGainLabel* gain = _gainLabel.Get())
        gain->ShowBonus(amount);
    WaitForCounter(std::move(onShown));
}

void CoinsCounter::WaitForCounter(std::function<void()> onShown)
{
    _gainTween.Kill();
    _gainPending = true;
    _onGainShown = std::move(onShown);
}

void CoinsCounter::OnCounterUpdated()
{
    // Counts for ordinary balance changes end here too, with no gain to finish.
    if (!_gainPending)
        return;
    // If another count ends during the hold, the 0.4 s start again.
    _gainTween.Kill();
    // Held in real time so the finish slow motion cannot stretch it.
    _gainTween = Engine::TweenManager::For(GetWorld())
                     .DelayedCall(GainHoldDuration,
                         [this] {
                             // Cleared before the callback runs, so a gain announced from inside
                             // it stays pending.
                             _gainPending = false;
                             if (CoinsGainLabel* gain = _gainLabel.Get())
                                 gain->HideSmooth();
                             // Taken out first: the callback may start the next gain.
                             std::function<void()> shown = std::move(_onGainShown);
                             _onGainShown = nullptr;
                             if (shown)
                                 shown();
                         })
                     .SetUpdate(true)
                     .SetLink(Engine::MakeHandle(GetObject()));
}

void CoinsCounter::Show()
{
    GetObject()->SetActive(true);
}

void CoinsCounter::Hide()
{
    // A label left active would come back with the counter at the next Show.
    if (CoinsGainLabel* gain = _gainLabel.Get())
        gain->HideImmediately();
    GetObject()->SetActive(false);
}

void CoinsCounter::SetDisplayed(int coins)
{
    _displayedCoins = coins;
    if (Engine::Text* label = _coinsLabel.Get())
        label->SetText(std::to_string(coins));
}

void CoinsCounter::OnDestroy()
{
    // The tweens' callbacks use this component, so they must not outlive it.
    _counterTween.Kill();
    _gainTween.Kill();
    _balanceChanged.Reset();
}

} // namespace CodeBase::UI
