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
#include "ui/UIFwd.h"
#include "ui/CoinsCounter.h"
#include "ui/PlayerNameInput.h"
#include "ui/LocationSwitchButton.h"
#include "ui/SettingsButtonsGroup.h"
#include "ui/LevelProgressMap.h"
#include "ui/PlayerScores.h"

namespace CodeBase::UI {

// The home screen, with the next race built behind it: the game's title, the
// next race's number, the play button that starts the race, and the
// progress widgets (coin balance, score block, level map, name) with the
// settings menu and the location button. Its labels are localised; they are
// fitted whenever it is shown and when the language changes while it is.
// The screen manager constructs the widgets; entering shows the map, the
// scores and the coins counter, leaving hides them.
class HomeScreenState final : public Engine::Component, public IScreenState {
public:
    static constexpr const char* LevelKey = "menu.level";
    static constexpr const char* BestKey = "menu.best";

    // Authored parts.
    Engine::Handle<Engine::Button> PlayButton;
    Engine::Handle<Engine::Text> LevelLabel;
    Engine::Handle<Engine::Text> BestLabel; // optional: the score block shows the best score
    Engine::Handle<PlayerScores> Scores;
    Engine::Handle<LevelProgressMap> LevelMap;
    Engine::Handle<SettingsButtonsGroup> Settings;
    Engine::Handle<LocationSwitchButton> LocationButton;
    Engine::Handle<PlayerNameInput> NameInput;

    // The coins counter hangs under the UI root, above every screen.
    void SetCoinsCounter(CoinsCounter* counter) { _coins = Engine::MakeHandle(counter); }
    CoinsCounter* Coins() const { return _coins.Get(); }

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
    Engine::Handle<CoinsCounter> _coins;
};

} // namespace CodeBase::UI
