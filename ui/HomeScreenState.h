#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"
#include "ui/IScreenState.h"

namespace CodeBase::UI {

// The home screen, with the next race built behind it: the game's title, the
// next race's number, the best score and the play button that starts the
// race. Its labels are localised; they are fitted whenever it is shown and
// when the language changes while it is.
class HomeScreenState final : public Engine::Component, public IScreenState {
public:
    static constexpr const char* LevelKey = "menu.level";
    static constexpr const char* BestKey = "menu.best";

    // Authored parts.
    Engine::Handle<Engine::Button> PlayButton;
    Engine::Handle<Engine::Text> LevelLabel;
    Engine::Handle<Engine::Text> BestLabel;

    // `startRace` runs when the play button is clicked.
    HomeScreenState& Construct(Data::PlayerProgress& playerProgress,
        Services::Localization::ILocalizationService& localization, std::function<void()> startRace);

    void Enter() override;
    void Exit() override;
    bool IsShown() const;
    void FitTexts();
    void OnStartButton();

    void OnDestroy() override;

private:
    void ShowProgress();
    void OnLanguageChanged();

    Data::PlayerProgress* _playerProgress = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    std::function<void()> _startRace;
    Engine::Subscription _languageChanged;
    Engine::Subscription _playClicked;
};

} // namespace CodeBase::UI
