#pragma once

#include <functional>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/PlatformFwd.h"
#include "race/DriverProgress.h"
#include "ui/ClaimButtonsGroup.h"
#include "ui/CoinsCounter.h"
#include "ui/IScreenState.h"
#include "ui/LabeledButton.h"
#include "ui/MultiplayerFinishBlock.h"
#include "ui/RestartButton.h"
#include "ui/SkipRaceDialog.h"

namespace CodeBase::UI {

// The screen after a finished race. A won race is paid here: the
// race-complete bonus is added as the screen opens and the claim buttons pay
// it (once) and go on. A race with rivals shows the finish table of places,
// a solo race its completion message. A race finished behind a rival pays
// nothing: the table with the player's place, the restart (the same race
// again) and the skip offer (the next race after a video). Made from its
// template by the game factory and hidden between visits; before each Enter
// call SetWon, and SetFinishTable (a race with rivals) or ClearFinishTable.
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
    Engine::Handle<ClaimButtonsGroup> _claimButtons;
    Engine::Handle<Engine::Object> LevelCompleted;
    Engine::Handle<MultiplayerFinishBlock> MultiplayerFinish;
    Engine::Handle<SkipRaceDialog> _skipRaceDialog;
    Engine::Handle<SkipRaceButton> _skipRaceButton;
    Engine::Handle<RestartButton> _restartButton;

    // `next` runs once per visit: after the claim, or on the first tap of
    // the next-race button. `restart` runs after the restart button's ad
    // step; a skip goes through `gameProgress` (SkipRace). `rows` builds the
    // finish table's rows (without it the table has none).
    EndGameUI& Construct(Services::Localization::ILocalizationService& localization,
        Race::IGameProgressService& gameProgress, Platform::IAdService& adService, std::function<void()> next,
        std::function<void()> restart = {}, MultiplayerFinishBlock::Instantiator rows = {});

    // The coin balance shown over the screen and the burst that flies the
    // video's doubled reward into it before leading on; both may be null.
    void SetCoinBurst(IFxService* fx, CoinsCounter* coins)
    {
        _fx = fx;
        _coins = Engine::MakeHandle(coins);
    }

    // Whether the race about to be shown was won (true until told otherwise).
    void SetWon(bool won) { _won = won; }
    bool Won() const { return _won; }
    // A race with rivals: the player's place (from 1) and the racers'
    // records in finishing order, read as the screen is entered (records
    // destroyed by then are left out).
    void SetFinishTable(int finishPlace, const std::vector<Race::DriverProgress*>& drivers);
    // A solo race: the completion message instead of the table.
    void ClearFinishTable();

    void Enter() override;
    void Exit() override;
    void FitTexts();

    void OnDestroy() override { _languageChanged.Reset(); }

private:
    void ShowMessage();

    Services::Localization::ILocalizationService* _localization = nullptr;
    Race::IGameProgressService* _gameProgress = nullptr;
    bool _won = true;
    bool _multiplayer = false;
    int _finishPlace = 0;
    std::vector<Engine::Handle<Race::DriverProgress>> _drivers;
    std::function<void()> _next;
    bool _leaving = false;
    Engine::Subscription _languageChanged;
    IFxService* _fx = nullptr;
    Engine::Handle<CoinsCounter> _coins;
};

} // namespace CodeBase::UI
