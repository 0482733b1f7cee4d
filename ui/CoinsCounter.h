#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIFwd.h"
#include "ui/UIFwd.h"
#include "ui/CoinsGainLabel.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

// The coin balance on the home and result screens (template "UI/CoinsCounter").
// It counts smoothly to the balance whenever the balance changes, and a gain
// can be announced beside it: the "+N" shows while the count runs and fades
// 0.4 s of real time after the count ends, when the gain's callback runs once.
//
//     counter.Construct(progress);            // follows progress.Money from now on
//     counter.ShowBonusGain(350, done);       // gold "+350"; the caller starts the count
//     counter.UpdateCounterSmooth(0.9f, 1.8f);
//
// One count animation and one pending gain end exist at a time; starting a
// new one stops the old.
class CoinsCounter : public Engine::Component {
public:
    static constexpr float BalanceChangeDuration = 0.7f;
    static constexpr float GainHoldDuration = 0.4f;

    Engine::Handle<Engine::Text> _coinsLabel;
    Engine::Handle<CoinsGainLabel> _gainLabel;

    // The record outlives the counter.
    void Construct(Data::PlayerProgress& playerProgress);

    // The balance at once, without animation.
    void UpdateCounter();
    // Counts from the number shown to the balance as it is now, over
    // `duration` seconds after `delay` seconds of game time.
    void UpdateCounterSmooth(float duration, float delay);
    // A plain "+amount" and a count over 0.7 s.
    void ShowGain(int amount);
    // A gold "+amount"; `onShown` runs once the next count has ended and the
    // label has been held. The count itself is started by the caller.
    void ShowBonusGain(int amount, std::function<void()> onShown);
    // As ShowBonusGain without a label.
    void WaitForCounter(std::function<void()> onShown);

    void Show();
    void Hide();

    int DisplayedCoins() const { return _displayedCoins; }

    void OnDestroy() override;

private:
    void SetDisplayed(int coins);
    void OnCounterUpdated();

    Data::PlayerProgress* _playerProgress = nullptr;
    int _displayedCoins = 0;
    Engine::Tween _counterTween;
    Engine::Tween _gainTween;
    bool _gainPending = false;
    std::function<void()> _onGainShown;
    Engine::Subscription _balanceChanged;
};

} // namespace CodeBase::UI
