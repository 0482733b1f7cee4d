#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "platform/PlatformFwd.h"
#include "ui/UiButton.h"

namespace CodeBase::UI {

// Doubles the won race's reward after a rewarded video. It stays on screen
// for the whole visit; it is live while a video is ready and the visit's
// claim has not started, and greyed out otherwise (a video being watched,
// none loaded, or locked by a claim). Call order: Construct once, Show per
// visit.
class ClaimMultiplierRewardButton final : public UiButton {
public:
    static constexpr int RewardMultiplier = 2;
    static constexpr const char* RVPlacement = "End_Level_Winnings";

    // Authored part (may be missing).
    Engine::Handle<Engine::Text> _rewardText;

    // `onClaimStarted` answers whether the video's reward is the visit's
    // first claim; `claimed` runs after the doubled payment.
    void Construct(Race::IGameProgressService& gameProgress, Platform::IAdService& adService,
        std::function<bool()> onClaimStarted, std::function<void()> claimed);

    // The reward the video pays: the race's reward times RewardMultiplier.
    int MultipliedReward() const;
    // Coins the video's reward paid this visit; 0 until it is claimed.
    int PaidReward() const { return _paid; }
    void Show();
    void HideImmediately();
    void Lock();
    bool Locked() const { return _locked; }

    void OnEnable() override;
    void OnDisable() override { _availability.Reset(); }
    void OnDestroy() override;

protected:
    void OnButtonClick() override;

private:
    void ChangeState(bool available);

    Race::IGameProgressService* _gameProgress = nullptr;
    Platform::IAdService* _adService = nullptr;
    std::function<bool()> _onClaimStarted;
    std::function<void()> _claimed;
    bool _locked = false;
    int _paid = 0;
    Engine::Subscription _availability;
};

} // namespace CodeBase::UI
