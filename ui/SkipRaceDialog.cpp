/*
 * Opens and closes the dialog by activating its object, choosing the skip button's visibility from
 * the ad service as it opens. Without a service the button is hidden.
 */
#include "ui/SkipRaceDialog.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "platform/IAdService.h"

namespace CodeBase::UI {

void SkipRaceDialog::ShowImmediately()
{
    GetObject()->SetActive(true);
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        // A fade still running would overwrite the alpha set next.
        Engine::TweenManager::For(GetWorld()).Kill(group);
        group->SetAlpha(1.0f);
    }
    SkipRaceButton* button = _skipRaceButton.Get();
    if (!button)
        return;
    if (_adService && _adService->IsRewardedVideoReady())
        button->Show();
    else
        button->Hide();
}

void SkipRaceDialog::Hide()
{
    GetObject()->SetActive(false);
}

} // namespace CodeBase::UI
