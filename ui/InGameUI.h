#pragma once

#include "engine/ui/Text.h"
#include "ui/RaceProgressBar.h"
#include "ui/ScoreScaleController.h"
#include "ui/SteeringWheelController.h"
#include <string>

#include "cars/IRaceHud.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "engine/ui/UIFwd.h"
#include "race/RaceFwd.h"
#include "ui/IScreenState.h"
#include "ui/UIFwd.h"

class ScoreManager;

namespace CodeBase::UI {

// The race HUD: start countdown, running score, multiplier badge, progress
// bar and steering control. Entering it resets and shows the widgets;
// leaving it keeps them on screen until the race hides them (Hide), so the
// last frame of a race still shows its score.
//
// The race drives it:
//   UpdateRaceTimer(3), (2), (1), (0) shows "3", "2", "1", then the
//   translated "race.go" scaled to the English text's width; (-1) hides it.
//   UpdateScores(score, isBoostPerfect) on every score change.
//   Hide() at the finish and at a fall.
// The player's car drives the badge and the bar through IRaceHud.
class InGameUI final : public Engine::Component, public IScreenState, public Cars::Core::IRaceHud {
public:
    static constexpr const char* GoKey = "race.go";

    // Authored parts.
    Engine::Handle<SteeringWheelController> SteeringWheel;
    Engine::Handle<RaceProgressBar> RaceProgress;
    Engine::Handle<ScoreScaleController> ScoreScale;
    Engine::Handle<Engine::Text> RaceTimer;
    Engine::Handle<Engine::Text> ScoreLabel;
    Engine::Handle<Engine::Object> ScorePanel;
    Engine::Handle<Engine::Object> RestartButton;
    Engine::Color boostColor{1.0f, 0.84f, 0.2f, 1.0f};
    Engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};

    // `scores` tells whether the track is a platform bonus track (the in-race
    // restart button shows only there); null: never.
    // `raceCar`, when given, picks the steering control's look (wheel or handlebar).
    InGameUI& Construct(Data::PlayerProgress& playerProgress,
        Services::Localization::ILocalizationService& localization, const ScoreManager* scores,
        Race::IRaceCarService* raceCar = nullptr);

    // The feed of bonus scores, switched on while the HUD is the screen.
    void SetScoresFeed(ScoresFeed* feed) { _scoresFeed = feed; }

    void Enter() override;
    void Exit() override;
    void Hide();

    void UpdateRaceTimer(int count);
    void ShowRaceCountdown(int seconds);
    void UpdateScores(int scores, bool isBoostPerfect);

    // --- IRaceHud: the player's car ------------------------------------------------
    void StartFever(int multiplier) override;
    void StopFever() override;
    void ShowFeverProgress(float percent) override;
    void SetRaceProgress(float percent) override;

    bool IsGoShown() const { return _isGoShown; }

    void OnDestroy() override { _languageChanged.Reset(); }

private:
    void ShowGo();
    void ShowNumber(int count);
    void OnLanguageChanged();

    Services::Localization::ILocalizationService* _localization = nullptr;
    const ScoreManager* _scores = nullptr;
    Engine::Subscription _languageChanged;
    bool _isCurrentScoreScaling = false;
    bool _isGoldColor = false;
    double _colorBoostTime = 0.0;
    bool _isGoShown = false;
    float _timerFontSize = 0.0f;
    ScoresFeed* _scoresFeed = nullptr;
};

} // namespace CodeBase::UI
