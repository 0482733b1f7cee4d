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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trials/TrialProgressCubes.h"
#include "trials/TrialRewardView.h"
#include "trials/TrialStageCard.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// What a trial card does beyond its own looks.
struct TrialCardWays {
    // Starts a stage run (from the action or a stage card).
    std::function<void(const TrialStageTicket&)> EnterStage;
    // Runs after a claim (the home showroom shows the new current car).
    std::function<void()> Claimed;
    // The sprite path of a car model's picture; empty (or unset) when it has none.
    std::function<std::string(Data::CarModelId)> CarIcon;
};

// One trial in the trials window: its title on its colour, its progress as a
// count and cubes, its reward car, and below the header either its stage
// cards (unfolded) or its action (folded): start or continue with the next
// open stage. A card whose rewards wait is always offered the claim; a
// completed trial with nothing left to claim has no action. A collapsible
// card has a toggle strip that folds and unfolds it.
//
//     Construct(...)   once, right after the card is made from its template
//     Refresh()        after the trials' progress changed (a language change refreshes itself)
class TrialCard final : public Engine::Component {
public:
    static constexpr std::string_view ProgressFormat = "{0}/{1}";
    static constexpr float ChevronDown = -90.0f; // degrees, folded
    static constexpr float ChevronUp = 90.0f; // degrees, unfolded
    static constexpr int FirstStageIndex = 0;
    static constexpr int NoPassedStages = 0;

    Engine::Handle<Engine::Image> _fill;
    Engine::Handle<Engine::Text> _title;
    Engine::Handle<Engine::Object> _progressRow;
    Engine::Handle<Engine::Text> _progress;
    Engine::Handle<Engine::Object> _completeRow;
    Engine::Handle<TrialProgressCubes> _cubes;
    Engine::Handle<TrialRewardView> _reward;
    Engine::Handle<Engine::Object> _stagesPanel;
    Engine::Handle<Engine::Object> _stagesRoot;
    std::string _stageCardTemplate = "UI/Screen/TrialStageCard";
    Engine::Handle<Engine::Button> _toggleButton;
    Engine::Handle<Engine::Text> _toggleLabel;
    Engine::Handle<Engine::RectTransform> _chevron;
    Engine::Handle<Engine::Object> _spacer;
    Engine::Handle<Engine::Button> _actionButton;
    Engine::Handle<Engine::Text> _actionLabel;
    Engine::Handle<Engine::Text> _actionStage;

    // `expanded`: shown unfolded; `collapsible`: the toggle strip is offered.
    void Construct(const Trial& trial, ITrialsService& trials,
        Infrastructure::AssetManagement::IAssetProvider& assets, TrialCardWays ways, bool expanded,
        bool collapsible);
    void Refresh();

    bool IsExpanded() const { return _expanded; }
    bool IsCollapsible() const { return _collapsible; }
    // The trial's reward car or any stage's bonus car can be claimed.
    bool IsClaimable() const;
    // The reward car and at least one bonus car can be claimed.
    bool IsClaimingAll() const;
    // Claimable, or not completed, folded and with a stage to start.
    bool HasAction() const;
    // The first stage not passed and available; FirstStageIndex when there is none.
    int NextOpenStage() const;
    const std::vector<Engine::Handle<TrialStageCard>>& StageCards() const { return _stageCards; }
    const Trial* GetTrial() const { return _trial; }

    void OnDestroy() override;

private:
    void ShowHeader();
    void ShowStages();
    void ShowStrip();
    void ClearStageCards();
    void OnToggle();
    void OnAction();
    // The reward picture: the trial's own, else its reward car's; empty without either.
    std::string RewardIcon() const;

    std::vector<Engine::Handle<TrialStageCard>> _stageCards;
    const Trial* _trial = nullptr;
    ITrialsService* _trials = nullptr;
    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    TrialCardWays _ways;
    bool _expanded = false;
    bool _collapsible = false;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Trials
