/*
 * Shows the lost-race screen and wires its restart and skip buttons to the services they need.
 * Construct must run before the first visit and leaves the screen hidden. Enter then fades the
 * content in over the skip offer's immediate appearance, and Exit hides everything at once.
 */
#include "ui/FailScreen.h"

#include "core/ILocalizationService.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

FailScreen& FailScreen::Construct(Services::Localization::ILocalizationService& localization,
    Race::IGameProgressService& gameProgress, Platform::IAdService& adService, std::function<void()> restart)
{
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] {
        if (!GetObject()->ActiveInHierarchy())
            return;
        LocalizedLabels::Refresh(*GetObject());
        FitTexts();
    });
    if (RestartButton* button = _restartButton.Get())
        button->Construct(adService, std::move(restart));
    if (SkipRaceDialog* dialog = _skipDialog.Get())
        dialog->Construct(adService);
    if (SkipRaceButton* button = _skipRaceButton.Get())
        button->Construct(gameProgress, adService);
    Hide();
    return *this;
}

void FailScreen::Enter()
{
    GetObject()->SetActive(true);
    if (Engine::CanvasGroup* content = _content.Get()) {
        auto& tweens = Engine::TweenManager::For(GetWorld());
        // A fade left from a quickly ended visit would fight the new one over the same alpha, so
        // it is dropped before starting again from zero.
        tweens.Kill(content);
        content->SetAlpha(0.0f);
        // The two lambdas hold a raw pointer, hence the link to the group's handle.
        tweens
            .To<float>([content] { return content->Alpha(); }, [content](float a) { content->SetAlpha(a); }, 1.0f,
                ContentFadeDuration)
            .SetTarget(content)
            .SetLink(Engine::MakeHandle(content));
    }
    if (SkipRaceDialog* dialog = _skipDialog.Get()) {
        // Clears what the previous visit left, so the offer starts afresh.
        dialog->Hide();
        dialog->ShowImmediately();
    }
    FitTexts();
}

void FailScreen::Exit()
{
    Hide();
}

void FailScreen::Hide()
{
    GetObject()->SetActive(false);
}

void FailScreen::FitTexts()
{
    FittedTexts::Fit(*GetObject());
}

} // namespace CodeBase::UI
