#include "trials/TrialsScreen.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "core/Trial.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "trials/ITrialsService.h"
#include "trials/TrialAnalytics.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Trials {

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
    _trials->TakeLastResult();
    _trials->TakeTrialToExpand();
    _trials->Analytics().WindowOpened();
    _trials->MarkWindowOpened();
    GetObject()->SetActive(true);
    ClearCards();
    Engine::Object* root = _cardsRoot.Get() ? _cardsRoot.Get() : GetObject();
    for (const Trial& trial : _trials->Trials()) {
        Engine::Object* object = _assets->Instantiate(_cardTemplate, root);
        auto* card = object ? object->GetComponent<TrialCard>() : nullptr;
        if (!card)
            throw std::logic_error("TrialsScreen: the template " + _cardTemplate + " has no TrialCard");
        card->Construct(trial, *_trials, *_assets, _ways.EnterStage, _ways.Claimed);
        _cards.push_back(Engine::MakeHandle(card));
    }
    UI::FittedTexts::Fit(*GetObject());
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
