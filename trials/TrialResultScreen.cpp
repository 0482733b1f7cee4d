/*
 * Fills and runs the screen shown after a stage run. Construct wires the buttons and leaves the
 * screen hidden; Enter unlocks it, fills it and shows it. Each fill step reads the trials service
 * afresh, so a language change can simply run Fill again. ShowButtons stores what the main button
 * will do in _action, and a click goes through Leave, which locks the buttons, to Run, which
 * carries out the choice and uses an interstitial on the way out.
 */
#include "trials/TrialResultScreen.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "core/IGameProgressService.h"
#include "core/Trial.h"
#include "core/TrialStage.h"
#include "engine/render/Sprite.h"
#include "engine/base/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/IAdService.h"
#include "trials/ITrialsService.h"
#include "trials/TrialAnalytics.h"
#include "trials/TrialProgressCubes.h"
#include "trials/TrialTaskList.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrialTexts.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Trials {

namespace {

// Lives as long as the program, so Ticket can return a reference even before Construct has set the
// service.
const TrialStageTicket EmptyTicket{};

void SetText(const Engine::Handle<Engine::Text>& label, const std::string& text)
{
    if (Engine::Text* t = label.Get())
        t->SetText(text);
}

void SetIcon(const Engine::Handle<Engine::Image>& icon, const std::string& sprite,
    Infrastructure::AssetManagement::IAssetProvider* assets)
{
    Engine::Image* image = icon.Get();
    // An empty path or a failed load keeps the picture the image already has.
    if (!image || !assets || sprite.empty())
        return;
    if (auto loaded = assets->Load<Engine::Sprite>(sprite))
        image->SetSprite(loaded);
}

} // namespace

void TrialResultRewards::Show(bool trialReward, const std::string& trialIcon, bool bonusReward,
    const std::string& bonusIcon, Infrastructure::AssetManagement::IAssetProvider* assets)
{
    SetActive(_trialPlate, trialReward);
    SetActive(_bonusPlate, bonusReward);
    // The icon of a hidden plate is left alone, so callers may pass an empty path for it.
    if (trialReward)
        SetIcon(_trialIcon, trialIcon, assets);
    if (bonusReward)
        SetIcon(_bonusIcon, bonusIcon, assets);
    GetObject()->SetActive(true);
}

void TrialResultRewards::Hide()
{
    GetObject()->SetActive(false);
}

// Throws if the template cannot be made or lacks the component, so the caller gets a real screen.
// Construct must follow before Enter, as the services are still unset.
TrialResultScreen& TrialResultScreen::Create(
    Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent)
{
    Engine::Object* object = assets.Instantiate(TemplatePath, parent);
    auto* screen = object ? object->GetComponent<TrialResultScreen>() : nullptr;
    if (!screen)
        throw std::logic_error(std::string("The template ") + std::string(TemplatePath) + " has no TrialResultScreen");
    return *screen;
}

TrialResultScreen& TrialResultScreen::Construct(ITrialsService& trials,
    Services::Localization::ILocalizationService& localization, Race::IGameProgressService& gameProgress,
    Platform::IAdService& adService, Infrastructure::AssetManagement::IAssetProvider& assets, Ways ways)
{
    _trials = &trials;
    _gameProgress = &gameProgress;
    _adService = &adService;
    _assets = &assets;
    _ways = std::move(ways);
    // Dropping the old subscriptions first keeps a repeated Construct from handling each click
    // twice.
    _subscriptions.Clear();
    // The lambda reads _action at the time of the click, so ShowButtons can replace it later
    // without subscribing again.
    if (Engine::Button* action = _actionButton.Get())
        _subscriptions += action->OnClick().Subscribe([this] { Leave(_action); });
    if (Engine::Button* restart = _restartButton.Get())
        _subscriptions += restart->OnClick().Subscribe([this] { Leave([this] { Run(Operation::Restart); }); });
    if (Engine::Button* menu = _menuButton.Get())
        _subscriptions += menu->OnClick().Subscribe([this] { Leave([this] { Run(Operation::Quit); }); });
    _subscriptions += trials.Texts().LanguageChanged().Subscribe([this] {
        // A hidden screen can skip the change because Enter fills it anew anyway.
        if (!GetObject()->ActiveInHierarchy())
            return;
        Fill();
        UI::FittedTexts::Fit(*GetObject());
    });
    if (TrialTaskList* list = _tasks.Get())
        list->Construct(assets);
    if (TrialProgressCubes* cubes = _cubes.Get())
        cubes->Construct(assets);
    UI::LocalizedLabels::Bind(*GetObject(), localization);
    GetObject()->SetActive(false);
    return *this;
}

void TrialResultScreen::OnDestroy()
{
    _subscriptions.Clear();
}

const TrialStageTicket& TrialResultScreen::Ticket() const
{
    return _trials ? _trials->CurrentStage() : EmptyTicket;
}

bool TrialResultScreen::IsPassed() const
{
    return _trials && _trials->IsLastRunPassed();
}

bool TrialResultScreen::IsTrialComplete() const
{
    const TrialStageTicket& ticket = Ticket();
    // IsPassed comes first because it is false without a service, which lets the later _trials
    // call go unchecked. Passing the last stage is not enough: the service must also report the
    // trial as completed.
    return IsPassed() && !ticket.HasNext() && _trials->IsTrialCompleted(ticket.Trial);
}

bool TrialResultScreen::IsClaimable() const
{
    return IsTrialComplete() && _trials->IsRewardClaimable(Ticket().Trial);
}

// Returns the first match in stage order, as the rewards have a single bonus plate. Null means no
// trial or nothing to claim.
const TrialStage* TrialResultScreen::ClaimableBonusStage() const
{
    const Trial* trial = Ticket().Trial;
    if (!trial)
        return nullptr;
    for (const TrialStage& stage : trial->Stages())
        if (_trials->IsBonusClaimable(&stage))
            return &stage;
    return nullptr;
}

void TrialResultScreen::Enter()
{
    // The previous Leave locked the buttons, and this is where they are released. Filling comes
    // before showing, so old content never appears, and fitting comes last, on the new texts.
    SetLeaving(false);
    Fill();
    GetObject()->SetActive(true);
    UI::FittedTexts::Fit(*GetObject());
}

void TrialResultScreen::Exit()
{
    GetObject()->SetActive(false);
}

void TrialResultScreen::Fill()
{
    // The steps below use ticket.Trial without checking it, so this test guards them all.
    if (!Ticket().Trial)
        return;
    ShowHeader();
    ShowProgress();
    ShowHint();
    ShowTasks();
    ShowRewards();
    ShowButtons();
}

void TrialResultScreen::ShowHeader()
{
    const TrialStageTicket& ticket = Ticket();
    const TrialTexts& texts = _trials->Texts();
    const bool passed = IsPassed();
    const bool complete = IsTrialComplete();
    if (Engine::Image* header = _header.Get())
        header->SetColor(!passed ? _failedColor : complete ? _completeColor : ticket.Trial->_cardColor);
    SetActive(_checker, !complete);
    SetActive(_cup, complete);
    SetText(_caption,
        complete ? texts.TitleOf(*ticket.Trial)
                 : texts.Text(TrialTextKeys::StageNumber, ticket.StageIndex + FirstStageNumber));
    if (Engine::Text* title = _title.Get()) {
        title->SetText(texts.Text(!passed ? TrialTextKeys::ResultFailed
                : complete                ? TrialTextKeys::ResultChallengeComplete
                                          : TrialTextKeys::ResultComplete));
        // Set on each fill, so a screen reused after a completed trial gets its normal title size
        // back.
        title->SetFontSize(complete ? _completeTitleSize : _titleSize);
    }
}

void TrialResultScreen::ShowProgress()
{
    const bool passed = IsPassed();
    SetActive(_progress, passed);
    if (!passed)
        return;
    const TrialStageTicket& ticket = Ticket();
    const TrialTexts& texts = _trials->Texts();
    const bool complete = IsTrialComplete();
    const int total = static_cast<int>(ticket.Trial->Stages().size());
    Engine::RectTransform* highlight = _cubeHighlight.Get();
    // The frame rides on the current stage's cube; park it first, since the
    // cubes may be remade under it.
    if (highlight) {
        highlight->GetObject()->SetActive(false);
        if (Engine::Object* progress = _progress.Get())
            highlight->GetTransform().SetParent(&progress->GetTransform(), false);
    }
    if (TrialProgressCubes* cubes = _cubes.Get()) {
        cubes->Show(_trials->PassedStagesOf(ticket.Trial), total);
        // CubeAt gives null for a stage index outside the row; the frame then stays hidden under
        // the progress row.
        if (Engine::Image* cube = cubes->CubeAt(ticket.StageIndex); cube && highlight) {
            highlight->GetTransform().SetParent(&cube->GetObject()->GetTransform(), false);
            highlight->GetObject()->SetActive(true);
        }
    }
    SetText(_progressName,
        complete ? texts.Text(TrialTextKeys::ResultAllPassed, total) : texts.TitleOf(*ticket.Trial));
    // On completion the name already says that all stages are passed, so the count is hidden.
    SetActive(_progressCount, !complete);
    SetText(_progressCount, Engine::Format("{0}/{1}", ticket.StageIndex + FirstStageNumber, total));
}

void TrialResultScreen::ShowHint()
{
    const bool passed = IsPassed();
    SetActive(_hintTile, !passed);
    if (passed)
        return;
    const TrialTexts& texts = _trials->Texts();
    // An unfinished race explains the failure by itself, so the tasks are not looked at.
    if (!_gameProgress->IsFinished()) {
        SetText(_hint, texts.Text(TrialTextKeys::ResultNotFinished));
        return;
    }
    std::size_t mainTasks = 0;
    std::vector<const TrialTask*> missed;
    for (const auto& task : _trials->CurrentTasks()) {
        if (!task || task->IsBonus())
            continue;
        ++mainTasks;
        if (!task->Done())
            missed.push_back(task.get());
    }
    // A specific hint is shown only if exactly one main task was missed and it has one. Otherwise
    // the number of main tasks, not of missed ones, picks the wording: one miss out of three
    // without a hint still gets the plural text. Bonus tasks count in neither number.
    if (missed.size() == 1 && missed.front()->HasMissedHint())
        SetText(_hint, missed.front()->MissedHint());
    else
        SetText(_hint,
            texts.Text(mainTasks == SingleTask ? TrialTextKeys::ResultTaskMissed : TrialTextKeys::ResultTasksMissed));
}

void TrialResultScreen::ShowTasks()
{
    const TrialStageTicket& ticket = Ticket();
    const TrialTexts& texts = _trials->Texts();
    const TrialTasks& tasks = _trials->CurrentTasks();
    SetActive(_tasksTile, _gameProgress->IsFinished() && !tasks.empty());
    // The header shows the trial's title once the trial is complete, so the stage's number and
    // title move to this label. Otherwise the wording depends on all tasks, bonus included: one
    // main and one bonus task read as plural here, though ShowHint would count one.
    if (IsTrialComplete() && ticket.Stage())
        SetText(_tasksLabel,
            texts.Text(TrialTextKeys::ResultStageTasks, ticket.StageIndex + FirstStageNumber,
                texts.TitleOf(*ticket.Stage())));
    else
        SetText(_tasksLabel, texts.Text(tasks.size() == SingleTask ? TrialTextKeys::Task : TrialTextKeys::Tasks));
    if (TrialTaskList* list = _tasks.Get())
        list->Show(tasks, true, texts);
}

void TrialResultScreen::ShowRewards()
{
    TrialResultRewards* rewards = _rewards.Get();
    if (!rewards)
        return;
    // Hiding here matters on a reused screen, where the plates of an earlier claim could still be
    // visible.
    if (!IsClaimable()) {
        rewards->Hide();
        return;
    }
    const Trial* trial = Ticket().Trial;
    const TrialStage* bonusStage = ClaimableBonusStage();
    // Gives an empty path when there is no car or no CarIcon callback, and SetIcon then keeps the
    // current picture.
    auto carIcon = [this](const std::optional<Data::CarModelId>& car) {
        return car && _ways.CarIcon ? _ways.CarIcon(*car) : std::string();
    };
    // The trial's authored icon wins over its reward car's picture.
    const std::string trialIcon = trial->_rewardIcon.empty() ? carIcon(trial->RewardCar()) : trial->_rewardIcon;
    rewards->Show(_trials->IsTrialRewardClaimable(trial), trialIcon, bonusStage != nullptr,
        bonusStage ? carIcon(bonusStage->BonusCar()) : std::string(), _assets);
}

// Sets the main button for three cases. A waiting reward comes first and hides the secondary
// buttons, so claiming is the only way on. A pass offers the next stage, or no main button after
// the last one. A failure makes restart the main action, so the smaller restart button is hidden.
void TrialResultScreen::ShowButtons()
{
    const TrialStageTicket& ticket = Ticket();
    const TrialTexts& texts = _trials->Texts();
    auto showAction = [this](bool shown) { SetActive(_actionButton, shown); };
    if (IsClaimable()) {
        const bool all = _trials->IsTrialRewardClaimable(ticket.Trial) && ClaimableBonusStage();
        showAction(true);
        SetText(_actionLabel, texts.Text(all ? TrialTextKeys::ClaimAll : TrialTextKeys::ClaimReward));
        _action = [this] { Run(Operation::Claim); };
        SetActive(_secondaryButtons, false);
    } else if (IsPassed()) {
        if (ticket.HasNext()) {
            showAction(true);
            SetText(_actionLabel, texts.Text(TrialTextKeys::ResultNextStage));
            _action = [this] { Run(Operation::NextStage); };
        } else {
            showAction(false);
            // Clears the action of an earlier fill; Leave ignores an empty one.
            _action = nullptr;
        }
        SetActive(_secondaryButtons, true);
        SetActive(_restartButton, true);
        SetActive(_menuButton, true);
    } else {
        showAction(true);
        SetText(_actionLabel, texts.Text(TrialTextKeys::ResultRestart));
        _action = [this] { Run(Operation::Restart); };
        SetActive(_secondaryButtons, true);
        SetActive(_restartButton, false);
        SetActive(_menuButton, true);
    }
}

void TrialResultScreen::SetLeaving(bool leaving)
{
    _isLeaving = leaving;
    for (const auto* button : {&_actionButton, &_restartButton, &_menuButton})
        if (Engine::Button* b = button->Get())
            b->SetInteractable(!leaving);
}

void TrialResultScreen::Leave(const std::function<void()>& operation)
{
    // An empty operation returns before the lock, so the other buttons keep working. While
    // leaving, further clicks are dropped, so one visit starts at most one operation; only the
    // next Enter unlocks.
    if (!operation || _isLeaving)
        return;
    SetLeaving(true);
    // Copied: the operation may refill the screen and so replace _action.
    std::function<void()> run = operation;
    run();
}

void TrialResultScreen::Run(Operation operation)
{
    // A copy, because the interstitial callbacks may run later, when the service could already
    // hold another current stage. They capture this copy by value.
    const TrialStageTicket ticket = Ticket();
    switch (operation) {
    case Operation::Restart:
        _adService->ShowInterstitial(AdPlace, [this, ticket] {
            if (_ways.EnterStage)
                _ways.EnterStage(ticket.AsRestart());
        });
        break;
    case Operation::NextStage:
        _adService->ShowInterstitial(AdPlace, [this, ticket] {
            if (_ways.EnterStage && ticket.HasNext())
                _ways.EnterStage(ticket.Next());
        });
        break;
    case Operation::Claim:
        // The claim is made before the interstitial, so the reward does not depend on the ad's
        // callback.
        _trials->ClaimReward(ticket.Trial);
        Return();
        break;
    case Operation::Quit:
        // A quit is reported only for a failed run of a stage that was never passed. Leaving after
        // failing a replay of an already passed stage reports nothing. It has to happen before
        // Return, which leads away from the screen.
        if (!IsPassed() && ticket.Stage() && !_trials->IsStagePassed(ticket.Stage()->Id()))
            _trials->Analytics().StageQuit(ticket);
        Return();
        break;
    }
}

void TrialResultScreen::Return()
{
    // The way back runs from the ad service's callback, not directly after the call.
    _adService->ShowInterstitial(AdPlace, [this] {
        if (_ways.Return)
            _ways.Return();
    });
}

} // namespace CodeBase::Trials
