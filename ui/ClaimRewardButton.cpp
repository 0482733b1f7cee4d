/*
 * Pays the plain reward on a press, once _onClaimStarted has agreed that the claim is the visit's
 * first. Show and ShowSmooth both set the text and activate the object, and OnEnable then makes
 * the button pressable again after an earlier visit's lock.
 */
#include "ui/ClaimRewardButton.h"

#include "core/IGameProgressService.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/CanvasGroupFade.h"

namespace CodeBase::UI {

void ClaimRewardButton::Construct(
    Race::IGameProgressService& gameProgress, std::function<bool()> onClaimStarted, std::function<void()> claimed)
{
    FetchComponents();
    _gameProgress = &gameProgress;
    _onClaimStarted = std::move(onClaimStarted);
    _claimed = std::move(claimed);
}

void ClaimRewardButton::Show(const std::string& rewardMessage)
{
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        // A fade still running from ShowSmooth would go on writing the alpha over the full value
        // set next.
        Engine::TweenManager::For(GetWorld()).Kill(group);
        group->SetAlpha(1.0f);
    }
    UpdateMessage(rewardMessage);
    GetObject()->SetActive(true);
}

void ClaimRewardButton::ShowSmooth(const std::string& rewardMessage)
{
    Engine::CanvasGroup* group = _canvasGroup.Get();
    // Without a canvas group there is nothing to fade, so the button appears at once.
    if (!group) {
        Show(rewardMessage);
        return;
    }
    auto& tweens = Engine::TweenManager::For(GetWorld());
    tweens.Kill(group);
    // Made transparent before it is activated, so it is not seen at full strength before the fade.
    group->SetAlpha(0.0f);
    UpdateMessage(rewardMessage);
    GetObject()->SetActive(true);
    FadeGroup(tweens, *group, 1.0f, FadeDuration);
}

void ClaimRewardButton::UpdateMessage(const std::string& rewardMessage)
{
    if (Engine::Text* text = _rewardText.Get())
        text->SetText(rewardMessage);
}

void ClaimRewardButton::Hide()
{
    GetObject()->SetActive(false);
}

void ClaimRewardButton::Lock()
{
    // A hidden button is left alone, since OnEnable makes it live whenever it is shown;
    // _onClaimStarted still decides whether a tap pays.
    if (GetObject()->ActiveInHierarchy())
        DisableButton();
}

void ClaimRewardButton::OnEnable()
{
    ActivateButton();
}

void ClaimRewardButton::OnButtonClick()
{
    // A second tap, or a tap after the doubled claim began, pays nothing.
    if (!_gameProgress || (_onClaimStarted && !_onClaimStarted()))
        return;
    _gameProgress->ClaimReward();
    if (_claimed)
        _claimed();
}

} // namespace CodeBase::UI
