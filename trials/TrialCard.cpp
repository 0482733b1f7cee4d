#include "trials/TrialCard.h"

#include "core/Trial.h"
#include "core/TrialStage.h"
#include "engine/base/Format.h"
#include "engine/scene/Object.h"
#include "trials/ITrialsService.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrialTexts.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Trials {

void TrialCard::Construct(const Trial& trial, ITrialsService& trials,
    Infrastructure::AssetManagement::IAssetProvider& assets,
    std::function<void(const TrialStageTicket&)> enterStage, std::function<void()> claimed)
{
    _trial = &trial;
    _trials = &trials;
    _enterStage = std::move(enterStage);
    _claimed = std::move(claimed);
    _subscriptions.Clear();
    if (Engine::Button* action = _actionButton.Get())
        _subscriptions += action->OnClick().Subscribe([this] { OnAction(); });
    _subscriptions += trials.Texts().LanguageChanged().Subscribe([this] { Refresh(); });
    if (TrialProgressCubes* cubes = _cubes.Get())
        cubes->Construct(assets);
    Refresh();
}

bool TrialCard::IsClaimable() const
{
    return _trials->IsRewardClaimable(_trial);
}

bool TrialCard::IsClaimingAll() const
{
    if (!_trials->IsTrialRewardClaimable(_trial))
        return false;
    for (const TrialStage& stage : _trial->Stages())
        if (_trials->IsBonusClaimable(&stage))
            return true;
    return false;
}

bool TrialCard::HasAction() const
{
    return IsClaimable() || !_trials->IsTrialCompleted(_trial);
}

int TrialCard::NextOpenStage() const
{
    const auto& stages = _trial->Stages();
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (!_trials->IsStagePassed(stages[i].Id()) && _trials->IsStageAvailable(_trial->Id(), stages[i].Id()))
            return static_cast<int>(i);
    return 0;
}

void TrialCard::Refresh()
{
    if (!_trial || !_trials)
        return;
    const TrialTexts& texts = _trials->Texts();
    const bool completed = _trials->IsTrialCompleted(_trial);
    const int passed = _trials->PassedStagesOf(_trial);
    const int total = static_cast<int>(_trial->Stages().size());
    if (Engine::Image* fill = _fill.Get())
        fill->SetColor(_trial->_cardColor);
    if (Engine::Text* title = _title.Get())
        title->SetText(texts.TitleOf(*_trial));
    if (Engine::Object* row = _progressRow.Get())
        row->SetActive(!completed);
    if (Engine::Object* row = _completeRow.Get())
        row->SetActive(completed);
    if (Engine::Text* progress = _progress.Get())
        progress->SetText(Engine::Format("{0}/{1}", passed, total));
    if (TrialProgressCubes* cubes = _cubes.Get())
        cubes->Show(passed, total);

    const bool claimable = IsClaimable();
    if (Engine::Button* action = _actionButton.Get())
        action->GetObject()->SetActive(HasAction());
    if (Engine::Text* label = _actionLabel.Get()) {
        if (claimable)
            label->SetText(texts.Text(IsClaimingAll() ? TrialTextKeys::ClaimAll : TrialTextKeys::ClaimReward));
        else
            label->SetText(texts.Text(passed == 0 ? TrialTextKeys::CardStart : TrialTextKeys::CardContinue));
    }
    if (Engine::Text* stage = _actionStage.Get()) {
        stage->GetObject()->SetActive(!claimable);
        stage->SetText(texts.Text(TrialTextKeys::StageNumber, NextOpenStage() + FirstStageNumber));
    }
    UI::FittedTexts::Fit(*GetObject());
}

void TrialCard::OnAction()
{
    if (!_trial || !_trials)
        return;
    if (IsClaimable()) {
        _trials->ClaimReward(_trial);
        Refresh();
        if (_claimed)
            _claimed();
        return;
    }
    if (_trials->IsTrialCompleted(_trial) || !_enterStage)
        return;
    _enterStage(TrialStageTicket{_trial, NextOpenStage(), false});
}

void TrialCard::OnDestroy()
{
    _subscriptions.Clear();
}

} // namespace CodeBase::Trials
