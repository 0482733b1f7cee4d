#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "platform/PlatformFwd.h"
#include "ui/ClaimMultiplierRewardButton.h"
#include "ui/ClaimRewardButton.h"

namespace CodeBase::UI {

// The win screen's ways to take the race's reward. With the multiplier
// offered and a video ready: the doubling button at once and the plain claim
// a few seconds later; otherwise the plain (offline) claim alone with the
// bare number of coins. The first claim of a visit locks every button, so a
// reward is paid once however fast the taps come.
class ClaimButtonsGroup final : public Engine::Component {
public:
    static constexpr const char* EnoughKey = "results.enough";

    // Authored parts.
    Engine::Handle<ClaimRewardButton> _claimSingleButton;
    Engine::Handle<ClaimRewardButton> _claimOfflineButton;
    Engine::Handle<ClaimMultiplierRewardButton> _claimMultiplierButton;

    // `claimed` runs once per visit, after the payment. The plain claim's
    // delay is read from the ad policy here, once.
    void Construct(Platform::IAdService& adService, Race::IGameProgressService& gameProgress,
        Services::Localization::ILocalizationService& localization, std::function<void()> claimed);

    void Show();
    void Hide();
    void RefreshTexts();
    // A claim of this visit has started.
    bool Claimed() const { return _claimed; }
    float SingleRewardClaimDelay() const { return _singleRewardClaimDelay; }

private:
    bool StartClaim();
    std::string EnoughMessage() const;
    Engine::Routine ShowSingleClaimLater();

    Platform::IAdService* _adService = nullptr;
    Race::IGameProgressService* _gameProgress = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    float _singleRewardClaimDelay = 2.0f;
    bool _claimed = false;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::UI
