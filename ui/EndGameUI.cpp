/*
 * Runs the screen after a race, won or lost. Construct wires the buttons, dialogs and language
 * updates once and leaves the screen hidden; Enter then chooses what to show from the result and
 * the finish table, and Exit takes it away. The result and any finish table must be set before
 * Enter, which reads them. Next and the claim buttons share the _leaving flag, so only the first
 * of them to be used leads on.
 */
#include "ui/EndGameUI.h"

#include "core/IGameProgressService.h"
#include "core/ILocalizationService.h"
#include "engine/base/Format.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/scene/Transform.h"
#include "ui/ClaimMultiplierRewardButton.h"
#include "ui/FittedTexts.h"
#include "ui/IFxService.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

EndGameUI& EndGameUI::Construct(Services::Localization::ILocalizationService& localization,
    Race::IGameProgressService& gameProgress, Platform::IAdService& adService, std::function<void()> next,
    std::function<void()> restart, MultiplayerFinishBlock::Instantiator rows)
{
    _localization = &localization;
    _gameProgress = &gameProgress;
    _next = std::move(next);
    _languageChanged.Reset();
    // Texts are rebuilt only while the screen is on view, since Enter writes its message anew. The
    // message is skipped when the finish table has taken its place, and fitting comes last because
    // the new texts may differ in length.
    _languageChanged = localization.LanguageChanged().Subscribe([this] {
        if (!GetObject()->ActiveInHierarchy())
            return;
        if (Engine::Object* completed = LevelCompleted.Get(); !completed || completed->ActiveSelf())
            ShowMessage();
        if (MultiplayerFinishBlock* table = MultiplayerFinish.Get(); table && table->GetObject()->ActiveSelf())
            table->RefreshTexts();
        if (ClaimButtonsGroup* claims = _claimButtons.Get())
            claims->RefreshTexts();
        LocalizedLabels::Refresh(*GetObject());
        FitTexts();
    });
    if (LabeledButton* button = NextButton.Get()) {
        button->SetCallback([this] {
            // A second tap, or a tap after a claim has led on, must not call the next step twice.
            if (_leaving)
                return;
            _leaving = true;
            if (LabeledButton* tapped = NextButton.Get())
                tapped->Deactivate();
            // With claim buttons on the screen the reward is left to them; without them this
            // button is the only place here that claims a won race.
            if (_won && !_claimButtons.Get() && _gameProgress)
                _gameProgress->ClaimReward();
            if (_next)
                _next();
        });
    }
    if (ClaimButtonsGroup* claims = _claimButtons.Get()) {
        claims->Construct(adService, gameProgress, localization, [this] {
            if (_leaving)
                return;
            _leaving = true;
            // The video's doubled reward flies into the counter first.
            ClaimButtonsGroup* group = _claimButtons.Get();
            ClaimMultiplierRewardButton* video = group ? group->_claimMultiplierButton.Get() : nullptr;
            // Coins fly only if there is an effect, a counter and a paid amount above zero. The
            // next step then waits for the flight's callback; in the other cases it runs at once.
            if (_fx && _coins.Get() && video && video->PaidReward() > 0) {
                _fx->PlayRewardedCoins(video->PaidReward(), [this] {
                    if (_next)
                        _next();
                });
                return;
            }
            if (_next)
                _next();
        });
    }
    if (MultiplayerFinishBlock* table = MultiplayerFinish.Get())
        table->Construct(localization, std::move(rows));
    if (SkipRaceDialog* dialog = _skipRaceDialog.Get())
        dialog->Construct(adService);
    if (SkipRaceButton* skip = _skipRaceButton.Get())
        skip->Construct(gameProgress, adService);
    if (RestartButton* button = _restartButton.Get())
        button->Construct(adService, std::move(restart));
    GetObject()->SetActive(false);
    return *this;
}

// Takes effect at the next Enter. Null drivers are dropped and the others are kept as handles, so
// one destroyed before the screen opens is left out of the table instead of being read.
void EndGameUI::SetFinishTable(int finishPlace, const std::vector<Race::DriverProgress*>& drivers)
{
    _multiplayer = true;
    _finishPlace = finishPlace;
    _drivers.clear();
    for (Race::DriverProgress* driver : drivers)
        if (driver)
            _drivers.push_back(Engine::MakeHandle(driver));
}

void EndGameUI::ClearFinishTable()
{
    _multiplayer = false;
    _finishPlace = 0;
    _drivers.clear();
}

void EndGameUI::Enter()
{
    // Exit does not clear this flag; without the reset the buttons would ignore taps on the next
    // visit.
    _leaving = false;
    GetObject()->SetActive(true);
    if (CoinsCounter* coins = _coins.Get()) {
        coins->GetTransform().SetAsLastSibling();
        coins->Show();
    }
    ClaimButtonsGroup* claims = _claimButtons.Get();
    // Without claim buttons a won race is paid as it leads on; without a
    // restart button a lost one still leads on to the next race.
    const bool claimable = _won && claims;
    const bool restartable = !_won && _restartButton.Get();
    if (LabeledButton* button = NextButton.Get()) {
        // Next gives way to the claim buttons after a win and to the restart button after a loss.
        // A win without claim buttons or a loss without a restart button shows it, so the screen
        // has a way on.
        button->GetObject()->SetActive(!claimable && !restartable);
        button->Activate();
    }
    if (RestartButton* restart = _restartButton.Get())
        restart->GetObject()->SetActive(!_won);
    if (_won && _gameProgress)
        _gameProgress->AddRaceCompleteBonus();
    if (claimable)
        claims->Show();
    else if (claims)
        claims->Hide();
    if (SkipRaceDialog* dialog = _skipRaceDialog.Get()) {
        // Hidden first so that a dialog left from an earlier loss does not stay up after a win.
        dialog->Hide();
        if (!_won)
            dialog->ShowImmediately();
    }
    if (Engine::CanvasGroup* content = Content.Get()) {
        auto& tweens = Engine::TweenManager::For(GetWorld());
        // A fade-out from Exit may still be running. Left alive, it would fight over the alpha and
        // end by switching off the screen just opened.
        tweens.Kill(content);
        // Undoes the block that Exit puts on taps when it fades a won screen.
        content->SetBlocksRaycasts(true);
        content->SetAlpha(0.0f);
        tweens
            .To<float>([content] { return content->Alpha(); }, [content](float a) { content->SetAlpha(a); }, 1.0f,
                FadeDuration)
            .SetTarget(content)
            .SetLink(Engine::MakeHandle(content));
    }
    Engine::Object* completed = LevelCompleted.Get();
    MultiplayerFinishBlock* table = MultiplayerFinish.Get();
    // Both result views are switched off before one is chosen, so the message and the table are
    // not left up together from an earlier race.
    if (completed)
        completed->SetActive(false);
    if (table)
        table->Hide();
    // A multiplayer race on a screen without a table falls back to the plain message.
    if (_multiplayer && table) {
        std::vector<const Race::DriverProgress*> drivers;
        for (const auto& driver : _drivers)
            if (const Race::DriverProgress* record = driver.Get())
                drivers.push_back(record);
        table->Show(_won, _finishPlace, drivers);
    } else {
        if (completed)
            completed->SetActive(true);
        ShowMessage();
    }
    // Fitting comes after the message or table has its final text.
    FitTexts();
}

void EndGameUI::Exit()
{
    if (CoinsCounter* coins = _coins.Get())
        coins->Hide();
    Engine::CanvasGroup* content = Content.Get();
    // Stops the fade-in before either way out, so it cannot pull the alpha back up during the
    // fade-out.
    if (content)
        Engine::TweenManager::For(GetWorld()).Kill(content);
    // A won race's screen fades out over what follows (the gift screen, the
    // replay); a lost one makes way at once. Real time, so a time scale left
    // by the finish's slow motion or the replay cannot hold it on screen.
    if (!_won || !content || !GetObject()->ActiveInHierarchy()) {
        GetObject()->SetActive(false);
        return;
    }
    // What follows takes the taps while this one fades.
    content->SetBlocksRaycasts(false);
    Engine::TweenManager::For(GetWorld())
        .To<float>([content] { return content->Alpha(); }, [content](float a) { content->SetAlpha(a); }, 0.0f,
            FadeDuration)
        .SetUpdate(true)
        .SetTarget(content)
        .SetLink(Engine::MakeHandle(content))
        .OnComplete([this] { GetObject()->SetActive(false); });
}

void EndGameUI::FitTexts()
{
    FittedTexts::Fit(*GetObject());
}

// Fills the format with two translated words in the current language. Before Construct there is no
// localization, and the label is left as it is.
void EndGameUI::ShowMessage()
{
    Engine::Text* label = MessageLabel.Get();
    if (!label || !_localization)
        return;
    label->SetText(
        Engine::Format(LevelCompleteFormat, _localization->Translate(RaceKey), _localization->Translate(CompletedKey)));
}

} // namespace CodeBase::UI
