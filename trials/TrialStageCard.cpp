/*
 * Fills one stage's card from its ticket and the trials service. Construct checks the ticket and
 * stores what it was given, then the texts, the state and the bonus are written in turn from those
 * stored members, and last the buttons are wired to the entry callback. The card shows the
 * service's answers as they stood at that moment, since nothing here listens for later changes.
 */
#include "trials/TrialStageCard.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "core/Trial.h"
#include "core/TrialStage.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "trials/DriftZoneRoute.h"
#include "trials/ITrialsService.h"
#include "trials/TrialGoal.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrialTexts.h"

namespace CodeBase::Trials {

void TrialStageCard::Construct(const TrialStageTicket& ticket, ITrialsService& trials,
    Infrastructure::AssetManagement::IAssetProvider* assets, Ways ways)
{
    // Checked before a member is written, so a refused ticket leaves the card as it was. The Show
    // methods dereference Stage() without a check and rely on this.
    if (!ticket.IsValid())
        throw std::invalid_argument("TrialStageCard: the ticket names no stage");
    // The restart flag is dropped: a ticket given with IsRestart true is stored, and later
    // entered, with false.
    _ticket = TrialStageTicket{ticket.Trial, ticket.StageIndex, false};
    _trials = &trials;
    _assets = assets;
    _ways = std::move(ways);
    // Runs before the Show methods, so what they write to a label is what remains.
    trials.Texts().LocalizeLabels(*GetObject());
    ShowTexts();
    ShowState();
    ShowBonus();
    // Without this a second Construct would leave the buttons calling OnStart twice per press.
    _subscriptions.Clear();
    for (const auto* button : {&_replayButton, &_startButton})
        if (Engine::Button* live = button->Get())
            _subscriptions += live->OnClick().Subscribe([this] { OnStart(); });
}

void TrialStageCard::ShowTexts()
{
    const TrialTexts& texts = _trials->Texts();
    // Indexes count from 0 and players from 1, so index 1 reads as stage 2.
    const int number = _ticket.StageIndex + FirstStageNumber;
    if (Engine::Text* label = _number.Get())
        label->SetText(std::to_string(number));
    if (Engine::Text* label = _stageLabel.Get())
        label->SetText(texts.Text(TrialTextKeys::StageNumber, number));
    if (Engine::Text* label = _title.Get())
        label->SetText(texts.TitleOf(*_ticket.Stage()));
}

void TrialStageCard::ShowState()
{
    const TrialStage& stage = *_ticket.Stage();
    const bool passed = _trials->IsStagePassed(stage.Id());
    const bool available = _trials->IsStageAvailable(_ticket.Trial->Id(), stage.Id());
    // A passed stage is not playable, so the start and replay buttons cannot show together.
    const bool playable = available && !passed;
    if (Engine::Image* badge = _badge.Get(); badge && _assets)
        if (auto sprite = _assets->Load<Engine::Sprite>(passed ? _passedBadge : _openBadge))
            badge->SetSprite(sprite);
    SetActive(_check, passed);
    SetActive(_number, playable);
    SetActive(_frame, playable);
    SetActive(_startButton, playable);
    SetActive(_lock, !available);
    SetActive(_replayButton, passed);
    if (Engine::CanvasGroup* info = _info.Get())
        info->SetAlpha(available ? OpenAlpha : LockedAlpha);
}

void TrialStageCard::ShowBonus()
{
    const TrialStage& stage = *_ticket.Stage();
    const TrialGoalSettings* bonusGoal = stage.BonusGoal();
    // With a bonus goal exactly one of the two forms shows; without one both are hidden, even if
    // the stage has a bonus car.
    SetActive(_bonus, bonusGoal && !stage.HasBonusCar());
    SetActive(_bonusCar, bonusGoal && stage.HasBonusCar());
    if (!bonusGoal)
        return;
    const TrialTexts& texts = _trials->Texts();
    const bool earned = _trials->IsBonusEarned(stage.Id());
    if (!stage.HasBonusCar()) {
        const Engine::Color& color = earned ? _bonusEarnedColor : _bonusOpenColor;
        if (Engine::Image* star = _bonusStar.Get())
            star->SetColor(color);
        if (Engine::Text* label = _bonusLabel.Get()) {
            label->SetColor(color);
            label->SetText(texts.Text(earned ? TrialTextKeys::StageBonusEarned : TrialTextKeys::StageBonus));
        }
        return;
    }
    const bool claimable = _trials->IsBonusClaimable(&stage);
    if (Engine::Text* title = _bonusCarTitle.Get())
        title->SetText(texts.Text(earned ? TrialTextKeys::StageBonusEarned : TrialTextKeys::StageBonusCar));
    if (Engine::Text* task = _bonusCarText.Get()) {
        // The bonus goal's own summary stands in when the tables lack the stage's bonus text;
        // a zone goal's text names its zone, and the card shows the first one's.
        const std::string text = earned ? std::string()
                                        : texts.BonusTasksOf(stage).Of(TrialTaskTexts::Task,
                                              TrialGoal::Create(*bonusGoal)->Summary(), DriftZoneRoute::FirstNumber);
        task->SetText(text);
        // An earned bonus has an empty text, so its label is hidden rather than left blank.
        task->GetObject()->SetActive(!text.empty());
    }
    if (Engine::Image* icon = _bonusCarIcon.Get(); icon && _assets && _ways.CarIcon) {
        const std::string sprite = _ways.CarIcon(*stage.BonusCar());
        // An empty path or a failed load keeps the picture the image already has.
        if (auto loaded = sprite.empty() ? nullptr : _assets->Load<Engine::Sprite>(sprite))
            icon->SetSprite(loaded);
    }
    SetActive(_bonusCarRays, claimable);
    // Earned and claimable shows the rays alone; once no longer claimable, the owned mark takes
    // their place.
    SetActive(_bonusCarOwned, earned && !claimable);
}

void TrialStageCard::OnStart()
{
    if (_ways.EnterStage)
        _ways.EnterStage(_ticket);
}

void TrialStageCard::OnDestroy()
{
    // The click handlers capture this card, so they must not outlive it.
    _subscriptions.Clear();
}

} // namespace CodeBase::Trials
