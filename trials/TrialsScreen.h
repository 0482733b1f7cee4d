#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "trials/TrialCard.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialsFwd.h"
#include "trials/TrialsWindowFitter.h"
#include "ui/IScreenState.h"

namespace CodeBase::Trials {

// The trials window, reached from the home screen's trials button: one card
// per trial of the catalogue, in catalogue order, in a vertical scroll view.
// One card is unfolded into its stage cards: the trial the garage asked for,
// else the trial of the stage just raced, else the first trial not yet
// completed, else none. A catalogue of a single trial always shows it
// unfolded, without a toggle. The close button goes back home.
//
//     Create + Construct   once per gameplay scene (hidden)
//     Enter()              takes the last result and the trial to expand, reports the opening,
//                          makes the cards, fits the window, scrolls to the top
//     Exit()               removes the cards and hides
class TrialsScreen final : public Engine::Component, public UI::IScreenState {
public:
    static constexpr std::string_view TemplatePath = "UI/Screen/TrialsScreen";
    static constexpr float ScrollTop = 1.0f;
    static constexpr int SingleTrial = 1;

    struct Ways {
        std::function<void(const TrialStageTicket&)> EnterStage;
        std::function<void()> Home;
        // After a claim (the home showroom shows the new current car).
        std::function<void()> Claimed;
        // The sprite path of a car model's picture; empty (or unset) when it has none.
        std::function<std::string(Data::CarModelId)> CarIcon;
        // The screen and its safe area at the moment the window opens; unset: the
        // whole screen the UI draws to is safe.
        std::function<TrialsWindowFitter::Screen()> Screen;
    };

    Engine::Handle<Engine::Object> _cardsRoot;
    std::string _cardTemplate = "UI/Screen/TrialCard";
    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::ScrollRect> _scroll;
    Engine::Handle<TrialsWindowFitter> _windowFitter;

    static TrialsScreen& Create(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent);
    TrialsScreen& Construct(ITrialsService& trials, Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets, Ways ways);

    void Enter() override;
    void Exit() override;

    const std::vector<Engine::Handle<TrialCard>>& Cards() const { return _cards; }
    // The trial the last Enter chose to unfold (null: none).
    const Trial* ExpandedTrial() const { return _expandedTrial; }

    void OnDestroy() override;

private:
    const Trial* ChooseExpandedTrial(const TrialLastResult& lastResult, const Trial* toExpand) const;
    void CreateCards();
    void FitWindow();
    void SettleLayout();
    void ClearCards();

    ITrialsService* _trials = nullptr;
    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    Ways _ways;
    std::vector<Engine::Handle<TrialCard>> _cards;
    const Trial* _expandedTrial = nullptr;
    Engine::Subscription _closeClicked;
};

} // namespace CodeBase::Trials
