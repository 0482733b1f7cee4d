#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "core/IService.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneFwd.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// The coin burst: coin images explode from a point, hang a moment and fly
// into the coins counter.
//
//     fx.Initialize(effectLayer, counter, haptic);   // once per gameplay scene
//     fx.PlayRewardedCoins(350, [] { ... });          // the counter shows "+350" and counts up
//
// Positions are in the effect layer's own units (its centre is 0, 0).
class IFxService : public Infrastructure::Services::IService {
public:
    // The layer the coins fly in (a full-screen UI object) and the counter
    // they fly to; `haptic` may be null (no pulses). A later call replaces
    // the earlier binding.
    virtual void Initialize(Engine::Object& container, CoinsCounter& coinsCounter,
        Services::Haptics::HapticWrapper* haptic = nullptr) = 0;
    virtual void PlayCollectCoins(Engine::Vector2 startPosition, int count) = 0;
    // A burst of 20 coins from the screen's centre while the counter shows
    // the gain; `onComplete` runs once the counter has shown it (at once
    // before Initialize).
    virtual void PlayRewardedCoins(int amount, std::function<void()> onComplete) = 0;
};

} // namespace CodeBase::UI
