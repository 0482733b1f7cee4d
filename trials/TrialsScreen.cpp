/*
 * Rebuilds the window's content on each Enter and keeps only the screen object between visits.
 * Enter takes the pending result and request from the service, picks the trial to unfold, makes
 * the cards and only then fits and scrolls, because those steps measure the finished content.
 * Without a prior Construct, Enter returns at once. The cards are held as handles, so one
 * destroyed elsewhere reads as null.
 */
#include "trials/TrialsScreen.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "core/Trial.h"
#include "core/TrialLastResult.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "trials/ITrialsService.h"
#include "trials/TrialAnalytics.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Trials {

// Throws when the template gives no object or the object lacks the component, so the caller needs
// no null check.
TrialsScreen& TrialsScreen::Create(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent)
{
    Engine::Object* object = assets.Instantiate(TemplatePath, parent);
    auto* screen = object ? object->GetComponent<TrialsScreen>() : nullptr;
    if (!screen)
        throw std::logic_error(std::string("The template ") + std::string(TemplatePath) + " has no TrialsScreen");
    return *screen;
}

TrialsScreen& TrialsScreen::Construct(ITrialsService& trials,
    Services::Localization::ILocalizationService& localization,
    Infrastructure::AssetManagement::IAssetProvider& assets, Ways ways)
{
    _trials = &trials;
    _assets = &assets;
    _ways = std::move(ways);
    _closeClicked.Reset();
    if (Engine::Button* close = _closeButton.Get())
        _closeClicked = close->OnClick().Subscribe([this] {
            // Looked up at the click; with no Home set the button does nothing.
            if (_ways.Home)
                _ways.Home();
        });
    UI::LocalizedLabels::Bind(*GetObject(), localization);
    GetObject()->SetActive(false);
    return *this;
}

void TrialsScreen::Enter()
{
    if (!_trials)
        return;
    // Both are consumed by a visit: a later visit without a new result starts afresh.
    const TrialLastResult lastResult = _trials->TakeLastResult();
    const Trial* toExpand = _trials->TakeTrialToExpand();
    _trials->Analytics().WindowOpened();
    _trials->MarkWindowOpened();
    GetObject()->SetActive(true);
    // Has to precede CreateCards, which compares each trial's address with this one.
    _expandedTrial = ChooseExpandedTrial(lastResult, toExpand);
    CreateCards();
    UI::FittedTexts::Fit(*GetObject());
    // The fit reads the canvas's size and the scroll its content's: both settled first.
    SettleLayout();
    FitWindow();
    SettleLayout();
    if (Engine::ScrollRect* scroll = _scroll.Get()) {
        // A scroll still moving from the last visit would carry the content away from the top
        // again.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(ScrollTop);
    }
}

// The result points into the service's own trials. A raced trial no longer in the catalogue falls
// through to the first uncompleted one.
const Trial* TrialsScreen::ChooseExpandedTrial(const TrialLastResult& lastResult, const Trial* toExpand) const
{
    if (toExpand)
        return toExpand;
    if (!lastResult.IsEmpty())
        if (const Trial* raced = _trials->TrialFor(lastResult.TrialId))
            return raced;
    for (const Trial& trial : _trials->Trials())
        if (!_trials->IsTrialCompleted(&trial))
            return &trial;
    return nullptr;
}

void TrialsScreen::CreateCards()
{
    // Two Enter calls with no Exit between them would otherwise double the cards.
    ClearCards();
    Engine::Object* root = _cardsRoot.Get() ? _cardsRoot.Get() : GetObject();
    const auto& trials = _trials->Trials();
    const bool single = trials.size() <= static_cast<std::size_t>(SingleTrial);
    const TrialCardWays ways{_ways.EnterStage, _ways.Claimed, _ways.CarIcon};
    for (const Trial& trial : trials) {
        Engine::Object* object = _assets->Instantiate(_cardTemplate, root);
        auto* card = object ? object->GetComponent<TrialCard>() : nullptr;
        if (!card)
            throw std::logic_error("TrialsScreen: the template " + _cardTemplate + " has no TrialCard");
        // The last two arguments are expanded and collapsible. A lone trial gets true and false;
        // of two trials the chosen one gets true and true, the other false and true.
        card->Construct(trial, *_trials, *_assets, ways, single || &trial == _expandedTrial, !single);
        _cards.push_back(Engine::MakeHandle(card));
    }
}

void TrialsScreen::SettleLayout()
{
    if (auto* canvas = GetObject()->GetComponentInParent<Engine::Canvas>(true))
        canvas->RootCanvas()->ForceUpdate();
}

void TrialsScreen::FitWindow()
{
    TrialsWindowFitter* fitter = _windowFitter.Get();
    if (!fitter)
        return;
    TrialsWindowFitter::Screen screen;
    if (_ways.Screen) {
        screen = _ways.Screen();
    } else {
        // The whole screen becomes the safe area, with fractions cut off: 540.5 by 960 gives {0,
        // 0, 540, 960}.
        const Engine::Vector2 size = Engine::UiSystem::Of(GetWorld()).ScreenSize();
        screen.Height = size.y;
        screen.Safe = Engine::SafeArea{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    }
    fitter->Fit(screen);
}

void TrialsScreen::Exit()
{
    ClearCards();
    GetObject()->SetActive(false);
}

void TrialsScreen::ClearCards()
{
    for (const auto& card : _cards)
        if (TrialCard* live = card.Get())
            GetWorld().Destroy(live->GetObject());
    _cards.clear();
}

void TrialsScreen::OnDestroy()
{
    _closeClicked.Reset();
}

} // namespace CodeBase::Trials
