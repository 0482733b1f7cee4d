/*
 * Shows one trial as a card with a header, an optional list of stage cards and a strip of buttons.
 * Construct stores the trial, the services and the owner's callbacks, then Refresh redraws all
 * three parts from the service's current state. The card keeps no progress of its own; its only
 * changing view state is `_expanded`, which decides whether stage cards exist and whether the
 * strip offers a start. Presses go back out through the service's claim or the callbacks in
 * `_ways`.
 */
#include "trials/TrialCard.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "core/Trial.h"
#include "core/TrialStage.h"
#include "engine/base/Format.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "trials/ITrialsService.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrialTexts.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Trials {

// The trial, service and asset provider are kept as pointers and must outlive the card's use of
// them. Calling it again is allowed: the old subscriptions are cleared first, so a press is not
// handled twice.
void TrialCard::Construct(const Trial& trial, ITrialsService& trials,
    Infrastructure::AssetManagement::IAssetProvider& assets, TrialCardWays ways, bool expanded, bool collapsible)
{
    _trial = &trial;
    _trials = &trials;
    _assets = &assets;
    _ways = std::move(ways);
    _expanded = expanded;
    _collapsible = collapsible;
    _subscriptions.Clear();
    if (Engine::Button* toggle = _toggleButton.Get())
        _subscriptions += toggle->OnClick().Subscribe([this] { OnToggle(); });
    if (Engine::Button* action = _actionButton.Get())
        _subscriptions += action->OnClick().Subscribe([this] { OnAction(); });
    _subscriptions += trials.Texts().LanguageChanged().Subscribe([this] { Refresh(); });
    trials.Texts().LocalizeLabels(*GetObject());
    if (TrialProgressCubes* cubes = _cubes.Get())
        cubes->Construct(assets);
    Refresh();
}

bool TrialCard::IsClaimable() const
{
    return _trials->IsRewardClaimable(_trial);
}

// True only when the trial's own reward and at least one stage bonus wait together. A bonus alone
// gives false, and the button then carries the single-reward label.
bool TrialCard::IsClaimingAll() const
{
    if (!_trials->IsTrialRewardClaimable(_trial))
        return false;
    for (const TrialStage& stage : _trial->Stages())
        if (_trials->IsBonusClaimable(&stage))
            return true;
    return false;
}

// A claim is offered whether the card is open or not. Starting is offered only on a collapsed
// card, since an expanded one shows stage cards that receive the same EnterStage callback.
bool TrialCard::HasAction() const
{
    // A trial without stages (broken content) has nothing to start.
    return IsClaimable() || (!_trials->IsTrialCompleted(_trial) && !_expanded && !_trial->Stages().empty());
}

// Picks the first stage that is both available and not yet passed: with 0 and 1 passed and 2
// available it returns 2. When none qualifies it falls back to the first index, even for a trial
// without stages, so callers must check the ticket before using it.
int TrialCard::NextOpenStage() const
{
    const auto& stages = _trial->Stages();
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (!_trials->IsStagePassed(stages[i].Id()) && _trials->IsStageAvailable(_trial->Id(), stages[i].Id()))
            return static_cast<int>(i);
    return FirstStageIndex;
}

// An icon set on the trial wins over the reward car's. Without either, or without a CarIcon
// callback, the result is empty.
std::string TrialCard::RewardIcon() const
{
    if (!_trial->_rewardIcon.empty())
        return _trial->_rewardIcon;
    if (_trial->HasRewardCar() && _ways.CarIcon)
        return _ways.CarIcon(*_trial->RewardCar());
    return {};
}

// Does nothing before Construct has run. The helpers below rely on this check and use both
// pointers directly.
void TrialCard::Refresh()
{
    if (!_trial || !_trials)
        return;
    ShowHeader();
    ShowStages();
    ShowStrip();
    UI::FittedTexts::Fit(*GetObject());
}

void TrialCard::ShowHeader()
{
    const TrialTexts& texts = _trials->Texts();
    const bool completed = _trials->IsTrialCompleted(_trial);
    const int passed = _trials->PassedStagesOf(_trial);
    const int total = static_cast<int>(_trial->Stages().size());
    if (Engine::Image* fill = _fill.Get())
        fill->SetColor(_trial->_cardColor);
    if (Engine::Text* title = _title.Get())
        title->SetText(texts.TitleOf(*_trial));
    SetActive(_progressRow, !completed);
    SetActive(_completeRow, completed);
    if (Engine::Text* progress = _progress.Get())
        progress->SetText(Engine::Format(ProgressFormat, passed, total));
    if (TrialProgressCubes* cubes = _cubes.Get())
        cubes->Show(passed, total);
    if (TrialRewardView* reward = _reward.Get()) {
        const bool rewardClaimable = _trials->IsTrialRewardClaimable(_trial);
        // A finished trial whose reward is still waiting does not count as owned; the car shows as
        // owned only after the claim.
        const bool owned = completed && _trial->HasRewardCar() && !rewardClaimable;
        reward->Show(RewardIcon(), rewardClaimable, owned, texts, _assets);
    }
}

void TrialCard::ClearStageCards()
{
    // A handle may outlive its card, so only those that still resolve are destroyed.
    for (const auto& card : _stageCards)
        if (TrialStageCard* live = card.Get())
            GetWorld().Destroy(live->GetObject());
    _stageCards.clear();
}

// Rebuilds the list from nothing each time, so a collapsed card holds no stage cards. They are
// made under the panel itself when no separate root is set.
void TrialCard::ShowStages()
{
    ClearStageCards();
    SetActive(_stagesPanel, _expanded);
    if (!_expanded)
        return;
    Engine::Object* root = _stagesRoot.Get() ? _stagesRoot.Get() : _stagesPanel.Get();
    if (!root)
        return;
    const TrialStageCard::Ways ways{_ways.EnterStage, _ways.CarIcon};
    for (int i = 0; i < static_cast<int>(_trial->Stages().size()); ++i) {
        Engine::Object* object = _assets->Instantiate(_stageCardTemplate, root);
        auto* card = object ? object->GetComponent<TrialStageCard>() : nullptr;
        if (!card)
            throw std::logic_error("TrialCard: the template " + _stageCardTemplate + " has no TrialStageCard");
        // Activated before Construct, so the card shows even if its template is stored inactive.
        object->SetActive(true);
        card->Construct(TrialStageTicket{_trial, i, false}, *_trials, _assets, ways);
        _stageCards.push_back(Engine::MakeHandle(card));
    }
}

// Depends on `_expanded` as well as on progress, so it must run again after every toggle.
void TrialCard::ShowStrip()
{
    const TrialTexts& texts = _trials->Texts();
    SetActive(_toggleButton, _collapsible);
    if (Engine::Text* label = _toggleLabel.Get())
        label->SetText(texts.Text(_expanded ? TrialTextKeys::CardHideStages : TrialTextKeys::CardShowStages));
    if (Engine::RectTransform* chevron = _chevron.Get())
        chevron->GetTransform().SetLocalEulerAngles(Engine::Vector3{0.0f, 0.0f, _expanded ? ChevronUp : ChevronDown});

    const bool hasAction = HasAction();
    SetActive(_spacer, hasAction);
    SetActive(_actionButton, hasAction);
    const bool claimable = IsClaimable();
    if (Engine::Text* label = _actionLabel.Get()) {
        // A waiting claim takes precedence over starting. Otherwise the label says start while no
        // stage is passed and continue after that.
        if (claimable)
            label->SetText(texts.Text(IsClaimingAll() ? TrialTextKeys::ClaimAll : TrialTextKeys::ClaimReward));
        else
            label->SetText(texts.Text(
                _trials->PassedStagesOf(_trial) == NoPassedStages ? TrialTextKeys::CardStart : TrialTextKeys::CardContinue));
    }
    if (Engine::Text* stage = _actionStage.Get()) {
        // The stage number belongs to start and continue only; a claim is not tied to one stage.
        stage->GetObject()->SetActive(hasAction && !claimable);
        stage->SetText(texts.Text(TrialTextKeys::StageNumber, NextOpenStage() + TrialStageCard::FirstStageNumber));
    }
}

void TrialCard::OnToggle()
{
    if (!_trial || !_trials || !_collapsible)
        return;
    // The header does not depend on this flag, so only the stages and the strip are redrawn.
    _expanded = !_expanded;
    ShowStages();
    ShowStrip();
    UI::FittedTexts::Fit(*GetObject());
}

void TrialCard::OnAction()
{
    if (!_trial || !_trials)
        return;
    // Asks the service again instead of trusting the label. The card is redrawn before the owner
    // hears of the claim, and the return keeps one press from also entering a stage.
    if (IsClaimable()) {
        _trials->ClaimReward(_trial);
        Refresh();
        if (_ways.Claimed)
            _ways.Claimed();
        return;
    }
    // A completed trial offers only its claim; nothing else starts from here.
    const TrialStageTicket ticket{_trial, NextOpenStage(), false};
    // The validity check catches the fallback index of a trial that has no stages.
    if (_trials->IsTrialCompleted(_trial) || !ticket.IsValid() || !_ways.EnterStage)
        return;
    _ways.EnterStage(ticket);
}

void TrialCard::OnDestroy()
{
    // The handlers capture this card, so they are dropped before it goes.
    _subscriptions.Clear();
    _stageCards.clear(); // they go with the card
}

} // namespace CodeBase::Trials
