#pragma once

#include <functional>
#include <string>

#include "core/CoreFwd.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UiButton.h"

namespace CodeBase::UI {

// Pays the won race's coin reward as it stands, then goes on. Call order:
// Construct once, then Show or ShowSmooth per visit; Lock greys it out once
// any claim of the visit has started.
class ClaimRewardButton final : public UiButton {
public:
    static constexpr float FadeDuration = 0.35f;

    // Authored parts (either may be missing).
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::Text> _rewardText;

    // `onClaimStarted` answers whether this tap is the visit's first claim
    // (and locks every claim button); `claimed` runs after the payment.
    void Construct(
        Race::IGameProgressService& gameProgress, std::function<bool()> onClaimStarted, std::function<void()> claimed);

    void Show(const std::string& rewardMessage);
    void ShowSmooth(const std::string& rewardMessage);
    void UpdateMessage(const std::string& rewardMessage);
    void Hide();
    void Lock();

    void OnEnable() override;

protected:
    void OnButtonClick() override;

private:
    Race::IGameProgressService* _gameProgress = nullptr;
    std::function<bool()> _onClaimStarted;
    std::function<void()> _claimed;
};

} // namespace CodeBase::UI
