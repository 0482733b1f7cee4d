#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "trials/TrialCard.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialsFwd.h"
#include "ui/IScreenState.h"

namespace CodeBase::Trials {

// The trials window, reached from the home screen's trials button: one card
// per trial of the catalogue, in catalogue order, each starting its next
// open stage or claiming its rewards; the close button goes back home.
//
//     Create + Construct   once per gameplay scene (hidden)
//     Enter()              takes the last result, reports the opening, makes the cards
//     Exit()               removes the cards and hides
class TrialsScreen final : public Engine::Component, public UI::IScreenState {
public:
    static constexpr std::string_view TemplatePath = "UI/Screen/TrialsScreen";

    struct Ways {
        std::function<void(const TrialStageTicket&)> EnterStage;
        std::function<void()> Home;
        // After a claim (the home showroom shows the new current car).
        std::function<void()> Claimed;
    };

    Engine::Handle<Engine::Object> _cardsRoot;
    std::string _cardTemplate = "UI/Screen/TrialCard";
    Engine::Handle<Engine::Button> _closeButton;

    static TrialsScreen& Create(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent);
    TrialsScreen& Construct(ITrialsService& trials, Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets, Ways ways);

    void Enter() override;
    void Exit() override;

    const std::vector<Engine::Handle<TrialCard>>& Cards() const { return _cards; }

    void OnDestroy() override;

private:
    void ClearCards();

    ITrialsService* _trials = nullptr;
    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    Ways _ways;
    std::vector<Engine::Handle<TrialCard>> _cards;
    Engine::Subscription _closeClicked;
};

} // namespace CodeBase::Trials
