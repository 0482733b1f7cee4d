/*
 * Drives the race HUD's widgets through authored handles, and a widget whose handle is empty is
 * skipped. Construct wires up the services and records the timer's authored size, Enter resets and
 * shows the widgets, and Hide takes them away. During the race the countdown calls and
 * UpdateScores write the timer and score texts, while the fever and progress calls pass straight
 * to the badge and the bar. The score's punch and its colour are tracked by two flags and a
 * timestamp that UpdateScores shares with the punch's completion callback.
 */
#include "ui/InGameUI.h"

#include "ui/ScoresFeed.h"

#include <cmath>

#include "core/ILocalizationService.h"
#include "core/PlayerProgress.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "race/ScoreManager.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"
#include "ui/RaceProgressBar.h"
#include "ui/ScoreScaleController.h"
#include "ui/SteeringWheelController.h"
#include "ui/SteeringWheelSkin.h"
#include "ui/TranslationScale.h"

namespace CodeBase::UI {

namespace {
// How long the score keeps its boost colour after a punch, and its fade back.
constexpr double BoostColorHold = 0.3;
// In seconds, like the hold above.
constexpr float BoostColorFade = 0.2f;
} // namespace

InGameUI& InGameUI::Construct(Data::PlayerProgress& playerProgress,
    Services::Localization::ILocalizationService& localization, const ScoreManager* scores,
    Race::IRaceCarService* raceCar)
{
    _localization = &localization;
    // The size is read from the label as it stands, so this has to run while the timer still has
    // its authored size: ShowGo may shrink it later, and both ShowGo and ShowNumber start from
    // this value.
    if (Engine::Text* timer = RaceTimer.Get())
        _timerFontSize = static_cast<float>(timer->FontSize());
    // Dropping the old subscription first lets Construct run again without two handlers answering
    // one language change.
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
    _scores = scores;
    if (RaceProgressBar* bar = RaceProgress.Get())
        bar->SetDependencies(playerProgress);
    if (SteeringWheelController* wheel = SteeringWheel.Get()) {
        wheel->Construct(playerProgress);
        if (auto* skin = wheel->GetComponent<SteeringWheelSkin>(); skin && raceCar)
            skin->Construct(*raceCar);
    }
    return *this;
}

void InGameUI::Enter()
{
    GetObject()->SetActive(true);
    _isCurrentScoreScaling = false;
    _isGoldColor = false;
    if (RaceProgressBar* bar = RaceProgress.Get())
        bar->Hide(true);
    if (Engine::Object* restart = RestartButton.Get())
        restart->SetActive(false);
    if (Engine::Text* timer = RaceTimer.Get())
        timer->GetObject()->SetActive(false);
    if (Engine::Text* score = ScoreLabel.Get()) {
        // A punch still running would go on writing the scale, so it is killed before the scale is
        // put back to 1. The flags were cleared above and do not wait for its completion callback.
        Engine::TweenManager::For(GetWorld()).Kill(&score->GetTransform());
        score->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        score->SetColor(defaultColor);
        score->SetText("0");
        score->GetObject()->SetActive(true);
    }
    if (Engine::Object* panel = ScorePanel.Get())
        panel->SetActive(true);
    if (RaceProgressBar* bar = RaceProgress.Get())
        bar->Show();
    if (ScoreScaleController* badge = ScoreScale.Get())
        badge->Show();
    if (Engine::Object* restart = RestartButton.Get())
        restart->SetActive(_scores && _scores->IsPlatformBonusTrack());
    if (SteeringWheelController* wheel = SteeringWheel.Get())
        wheel->Show();
    if (_scoresFeed)
        _scoresFeed->Initialize();
    // Comes last, when the widgets are active and the score text is set.
    FittedTexts::Fit(*GetObject());
}

void InGameUI::Exit()
{
    if (_scoresFeed)
        _scoresFeed->Disable();
}

void InGameUI::Hide()
{
    if (ScoreScaleController* badge = ScoreScale.Get())
        badge->Hide();
    if (SteeringWheelController* wheel = SteeringWheel.Get())
        wheel->Hide();
    if (RaceProgressBar* bar = RaceProgress.Get())
        bar->Hide(false);
    if (Engine::Object* restart = RestartButton.Get())
        restart->SetActive(false);
    if (Engine::Text* score = ScoreLabel.Get()) {
        // The punch targets the transform and the colour fade targets the label, so each needs its
        // own Kill; a surviving fade would overwrite the default colour set next.
        Engine::TweenManager::For(GetWorld()).Kill(&score->GetTransform());
        Engine::TweenManager::For(GetWorld()).Kill(score);
        score->SetColor(defaultColor);
        score->GetObject()->SetActive(false);
    }
    if (Engine::Object* panel = ScorePanel.Get())
        panel->SetActive(false);
    _isCurrentScoreScaling = false;
    _isGoldColor = false;
}

void InGameUI::ShowNumber(int count)
{
    if (Engine::Text* timer = RaceTimer.Get()) {
        // GO may have left the timer at a reduced size, so digits put the authored one back.
        timer->SetFontSize(static_cast<int>(std::lround(_timerFontSize)));
        timer->SetText(std::to_string(count));
    }
}

void InGameUI::ShowGo()
{
    Engine::Text* timer = RaceTimer.Get();
    if (!timer || !_localization)
        return;
    const std::string text = _localization->Translate(GoKey);
    // The scale is worked out on the timer itself, so the authored size goes back first; otherwise
    // a second call would start from an already reduced size. With an authored size of 100 and a
    // scale of 0.6 the text ends at 60, and the size never drops below 1.
    timer->SetFontSize(static_cast<int>(std::lround(_timerFontSize)));
    const float scale = TranslationScale::Of(*timer, text, _localization->Original(GoKey));
    timer->SetFontSize(std::max(1, static_cast<int>(std::lround(_timerFontSize * scale))));
    timer->SetText(text);
}

void InGameUI::UpdateRaceTimer(int count)
{
    // Set before the timer is looked up, so IsGoShown follows the count even on a HUD without a
    // timer.
    _isGoShown = count == 0;
    Engine::Text* timer = RaceTimer.Get();
    if (!timer)
        return;
    if (count < 0) {
        timer->GetObject()->SetActive(false);
        return;
    }
    // The count of 3 is what switches the timer on here; a countdown that began at 2 would write
    // its digits to a label Enter had hidden. ShowRaceCountdown activates it for any number.
    if (count == 3)
        timer->GetObject()->SetActive(true);
    if (count == 0)
        ShowGo();
    else
        ShowNumber(count);
}

void InGameUI::ShowRaceCountdown(int seconds)
{
    _isGoShown = false;
    if (Engine::Text* timer = RaceTimer.Get()) {
        timer->GetObject()->SetActive(true);
        ShowNumber(seconds);
    }
}

void InGameUI::OnLanguageChanged()
{
    if (GetObject()->ActiveInHierarchy()) {
        // Labels take their new texts before fitting, which has to work on the texts now shown.
        LocalizedLabels::Refresh(*GetObject());
        FittedTexts::Fit(*GetObject());
    }
    Engine::Text* timer = RaceTimer.Get();
    // Digits need no translation, so GO is the one timer text written again, and ShowGo also works
    // out its size anew.
    if (_isGoShown && timer && timer->GetObject()->ActiveInHierarchy())
        ShowGo();
}

void InGameUI::UpdateScores(int scores, bool isBoostPerfect)
{
    Engine::Text* label = ScoreLabel.Get();
    if (!label)
        return;
    label->SetText(std::to_string(scores));
    auto& tweens = Engine::TweenManager::For(GetWorld());
    if (isBoostPerfect && !_isCurrentScoreScaling) {
        _isCurrentScoreScaling = true;
        // Gold may still be on from an earlier boost. If it is not, a fade back may be running on
        // the label and would overwrite the boost colour, hence the Kill.
        if (!_isGoldColor) {
            tweens.Kill(label);
            label->SetColor(boostColor);
            _isGoldColor = true;
        }
        // The HUD can be destroyed before the punch ends; the handle then yields null and the
        // callback does nothing.
        Engine::Handle<InGameUI> self = Engine::MakeHandle(this);
        tweens.PunchScale(label->GetTransform(), {0.22f, 0.22f, 0.22f}, 0.28f, 6, 0.2f).OnComplete([self] {
            if (InGameUI* live = self.Get()) {
                live->_colorBoostTime = live->GetTime().time;
                live->_isCurrentScoreScaling = false;
            }
        });
        return;
    }
    // The fade is started by a score update, not by a timer. If the punch ended at 10.0 s, an
    // update at 10.2 keeps the colour and one at 10.4 starts the fade.
    if (_isGoldColor && GetTime().time - _colorBoostTime > BoostColorHold) {
        _isGoldColor = false;
        const Engine::Color from = label->GetColor();
        const Engine::Color to = defaultColor;
        tweens
            .FromTo<float>(
                [label, from, to](float t) {
                    // Linear blend per channel: with the default colours, blue goes from 0.2 to
                    // 1.0 and is 0.6 at t = 0.5.
                    label->SetColor({from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                        from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
                },
                0.0f, 1.0f, BoostColorFade)
            .SetTarget(label)
            .SetLink(Engine::MakeHandle(label));
    }
}

void InGameUI::StartFever(int multiplier)
{
    if (ScoreScaleController* badge = ScoreScale.Get())
        badge->StartFever(multiplier);
}

void InGameUI::StopFever()
{
    if (ScoreScaleController* badge = ScoreScale.Get())
        badge->StopFever();
}

void InGameUI::ShowFeverProgress(float percent)
{
    if (ScoreScaleController* badge = ScoreScale.Get())
        badge->UpdateProgress(percent);
}

void InGameUI::SetRaceProgress(float percent)
{
    if (RaceProgressBar* bar = RaceProgress.Get())
        bar->UpdateProgress(percent);
}

} // namespace CodeBase::UI
