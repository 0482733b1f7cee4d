/*
 * Fills a briefing window from the current stage and its tasks, then slides it in and out over a
 * dim. Construct records the window's authored place and the dim's authored alpha, and both
 * animations are computed from these. Showing and hiding each build one sequence targeted at this
 * component, and each first kills the other's, so a single animation owns the window at a time.
 * The OK button's interactable flag marks whether the screen still accepts a start.
 */
#include "trials/TrialBriefingScreen.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "core/Trial.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trials/ITrialsService.h"
#include "trials/TrialTaskList.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrialTexts.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Trials {

TrialBriefingScreen& TrialBriefingScreen::Create(
    Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent)
{
    Engine::Object* object = assets.Instantiate(TemplatePath, parent);
    // One check covers both a failed instantiation and a template without the component.
    auto* screen = object ? object->GetComponent<TrialBriefingScreen>() : nullptr;
    if (!screen)
        throw std::logic_error(std::string("The template ") + std::string(TemplatePath) + " has no TrialBriefingScreen");
    return *screen;
}

// Must run before Enter and while the window stands at its authored place, because that place is
// recorded here as the target of the drop. The services are kept or captured by reference, so they
// must outlive the screen's use of them.
TrialBriefingScreen& TrialBriefingScreen::Construct(ITrialsService& trials,
    Services::Localization::ILocalizationService& localization,
    Infrastructure::AssetManagement::IAssetProvider& assets)
{
    _trials = &trials;
    // Dropping the old subscription first keeps a repeated Construct from running the start
    // handler twice per press.
    _okClicked.Reset();
    if (Engine::Button* ok = _okButton.Get())
        _okClicked = ok->OnClick().Subscribe([this] { OnOkButton(); });
    _languageChanged.Reset();
    _languageChanged = trials.Texts().LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
    if (TrialTaskList* list = _tasks.Get())
        list->Construct(assets);
    UI::LocalizedLabels::Bind(*GetObject(), localization);
    if (Engine::RectTransform* window = _window.Get())
        _shownPosition = window->AnchoredPosition();
    if (Engine::Image* dim = _dim.Get())
        _dimAlpha = dim->GetColor().a;
    GetObject()->SetActive(false);
    return *this;
}

// Refills everything on each entry, because language changes are ignored while the screen is
// inactive. The texts are set before fitting, so the fit works on the final strings.
void TrialBriefingScreen::Enter()
{
    ShowStage();
    ShowTasks();
    GetObject()->SetActive(true);
    UI::FittedTexts::Fit(*GetObject());
    PlayShow();
}

void TrialBriefingScreen::Exit()
{
    PlayHide();
}

// Without a trial the method leaves the previous contents as they are. A missing stage only blanks
// the title.
void TrialBriefingScreen::ShowStage()
{
    if (!_trials)
        return;
    const TrialStageTicket& ticket = _trials->CurrentStage();
    const TrialTexts& texts = _trials->Texts();
    if (!ticket.Trial)
        return;
    if (Engine::Image* header = _header.Get())
        header->SetColor(ticket.Trial->_cardColor);
    if (Engine::Text* trial = _trial.Get())
        trial->SetText(texts.TitleOf(*ticket.Trial));
    if (Engine::Text* stage = _stage.Get())
        stage->SetText(texts.Text(TrialTextKeys::StageNumber, ticket.StageIndex + FirstStageNumber));
    if (Engine::Text* title = _stageTitle.Get())
        title->SetText(ticket.Stage() ? texts.TitleOf(*ticket.Stage()) : std::string());
}

void TrialBriefingScreen::ShowTasks()
{
    if (!_trials)
        return;
    const TrialTasks& tasks = _trials->CurrentTasks();
    const TrialTexts& texts = _trials->Texts();
    if (Engine::Object* tile = _tasksTile.Get())
        tile->SetActive(!tasks.empty());
    // Zero tasks take the plural label, though the tile is hidden then. The list is still given
    // the empty set, so that no rows remain from an earlier stage.
    if (Engine::Text* label = _tasksLabel.Get())
        label->SetText(texts.Text(tasks.size() == SingleTask ? TrialTextKeys::Task : TrialTextKeys::Tasks));
    if (TrialTaskList* list = _tasks.Get())
        list->Show(tasks, false, texts);
}

void TrialBriefingScreen::KillTween()
{
    // Both sequences set this component as their target, so one call stops whichever is running.
    // Without it, a hide still in progress would deactivate a screen that has just been entered
    // again.
    Engine::TweenManager::For(GetWorld()).Kill(this);
}

void TrialBriefingScreen::PlayShow()
{
    KillTween();
    if (Engine::Button* ok = _okButton.Get())
        ok->SetInteractable(true);
    auto& tweens = Engine::TweenManager::For(GetWorld());
    Engine::Sequence show = tweens.CreateSequence();
    if (Engine::RectTransform* window = _window.Get()) {
        // The window jumps to its hidden place before the tween starts, so each entry drops the
        // full `_dropHeight`, even one that interrupts a hide.
        window->SetAnchoredPosition(HiddenPosition());
        show.Join(tweens
                .To<Engine::Vector2>([window] { return window->AnchoredPosition(); },
                    [window](Engine::Vector2 p) { window->SetAnchoredPosition(p); }, _shownPosition, _showDuration)
                .SetEase(Engine::Ease::OutBack, _showOvershoot));
    }
    if (Engine::Image* dim = _dim.Get()) {
        dim->SetAlpha(HiddenAlpha);
        show.Join(tweens.Fade([dim] { return dim->GetColor(); }, [dim](Engine::Color c) { dim->SetColor(c); },
            _dimAlpha, _showDuration));
    }
    // The true flag makes the sequence run on real time instead of scaled time.
    show.SetUpdate(true).SetTarget(this).SetLink(Engine::MakeHandle(this));
}

void TrialBriefingScreen::PlayHide()
{
    KillTween();
    if (Engine::Button* ok = _okButton.Get())
        ok->SetInteractable(false);
    auto& tweens = Engine::TweenManager::For(GetWorld());
    Engine::Sequence hide = tweens.CreateSequence();
    // No starting place is set here: a hide that interrupts the drop leaves from wherever the
    // window is.
    if (Engine::RectTransform* window = _window.Get()) {
        hide.Join(tweens
                .To<Engine::Vector2>([window] { return window->AnchoredPosition(); },
                    [window](Engine::Vector2 p) { window->SetAnchoredPosition(p); }, HiddenPosition(), _hideDuration)
                .SetEase(Engine::Ease::InQuad));
    }
    if (Engine::Image* dim = _dim.Get())
        hide.Join(tweens.Fade(
            [dim] { return dim->GetColor(); }, [dim](Engine::Color c) { dim->SetColor(c); }, HiddenAlpha, _hideDuration));
    Engine::Object* object = GetObject();
    hide.OnComplete([object] { object->SetActive(false); })
        .SetUpdate(true)
        .SetTarget(this)
        .SetLink(Engine::MakeHandle(this));
}

void TrialBriefingScreen::OnOkButton()
{
    // The start enters the race HUD at once, which exits this screen and so
    // makes OK non-interactable: one press, one race.
    if (Engine::Button* ok = _okButton.Get(); ok && !ok->IsInteractable())
        return;
    if (_start)
        _start();
}

// A screen that is still sliding out counts as active and is rewritten too. The running animation
// is not touched.
void TrialBriefingScreen::OnLanguageChanged()
{
    if (!GetObject()->ActiveInHierarchy())
        return;
    ShowStage();
    ShowTasks();
    UI::FittedTexts::Fit(*GetObject());
}

void TrialBriefingScreen::OnDestroy()
{
    // Both handlers capture this component, so they must be gone before it is.
    _okClicked.Reset();
    _languageChanged.Reset();
    KillTween();
}

} // namespace CodeBase::Trials
