#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/IScreenState.h"
#include "ui/LabeledButton.h"

namespace CodeBase::UI {

// The screen after a won race: the race's completion message and the button
// on to the next race. Made from its template by the game factory and hidden
// between visits. Coin claims are not offered here yet: the race's reward
// stays with the race's progress until a claim pays it.
class EndGameUI final : public Engine::Component, public IScreenState {
public:
    static constexpr float FadeDuration = 0.35f;
    static constexpr const char* LevelCompleteFormat = "<size=60>{0}</size>\n<color=#06d323>{1}</color>";
    static constexpr const char* RaceKey = "results.race";
    static constexpr const char* CompletedKey = "results.completed";

    // Authored parts.
    Engine::Handle<Engine::CanvasGroup> Content;
    Engine::Handle<Engine::Text> MessageLabel;
    Engine::Handle<LabeledButton> NextButton;

    // `next` runs once per visit, on the first tap of the next-race button.
    EndGameUI& Construct(Services::Localization::ILocalizationService& localization, std::function<void()> next);

    void Enter() override;
    void Exit() override;
    void FitTexts();

    void OnDestroy() override { _languageChanged.Reset(); }

private:
    void ShowMessage();

    Services::Localization::ILocalizationService* _localization = nullptr;
    std::function<void()> _next;
    bool _leaving = false;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::UI
