#pragma once

#include <functional>
#include <string>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// One stage in an unfolded trial card: its number badge, label and title,
// its bonus (a line, or the bonus car with its picture), and what the
// player can do with it: start the next playable stage, replay a passed
// one, nothing on a locked one (its texts faded, a lock on the badge).
// Both buttons enter the stage run with the card's ticket; whether the run
// counts as a replay is the stage state's business.
//
//     Construct(...)   once, right after the card is made; shows everything
class TrialStageCard final : public Engine::Component {
public:
    static constexpr float LockedAlpha = 0.45f;
    static constexpr float OpenAlpha = 1.0f;
    static constexpr int FirstStageNumber = 1;

    struct Ways {
        std::function<void(const TrialStageTicket&)> EnterStage;
        // The sprite path of a car model's picture; empty (or unset) when it has none.
        std::function<std::string(Data::CarModelId)> CarIcon;
    };

    Engine::Handle<Engine::Image> _badge;
    std::string _passedBadge = "UI/Sprites/LevelBlockDone";
    std::string _openBadge = "UI/Sprites/LevelBlock";
    Engine::Handle<Engine::Object> _check;
    Engine::Handle<Engine::Text> _number;
    Engine::Handle<Engine::Object> _lock;
    Engine::Handle<Engine::CanvasGroup> _info;
    Engine::Handle<Engine::Text> _stageLabel;
    Engine::Handle<Engine::Text> _title;
    Engine::Handle<Engine::Object> _bonus;
    Engine::Handle<Engine::Image> _bonusStar;
    Engine::Handle<Engine::Text> _bonusLabel;
    Engine::Color _bonusOpenColor{0.49f, 0.557f, 0.608f, 1.0f};
    Engine::Color _bonusEarnedColor{1.0f, 0.796f, 0.0f, 1.0f};
    Engine::Handle<Engine::Object> _bonusCar;
    Engine::Handle<Engine::Text> _bonusCarTitle;
    Engine::Handle<Engine::Text> _bonusCarText;
    Engine::Handle<Engine::Image> _bonusCarIcon;
    Engine::Handle<Engine::Object> _bonusCarRays;
    Engine::Handle<Engine::Object> _bonusCarOwned;
    Engine::Handle<Engine::Object> _frame;
    Engine::Handle<Engine::Button> _replayButton;
    Engine::Handle<Engine::Button> _startButton;

    // The ticket names the trial and the stage's index (never a restart);
    // an invalid ticket throws std::invalid_argument. `assets` loads the
    // badge and bonus car pictures (null: the authored ones stay).
    void Construct(const TrialStageTicket& ticket, ITrialsService& trials,
        Infrastructure::AssetManagement::IAssetProvider* assets, Ways ways);

    const TrialStageTicket& Ticket() const { return _ticket; }

    void OnDestroy() override;

private:
    void ShowTexts();
    void ShowState();
    void ShowBonus();
    void OnStart();

    TrialStageTicket _ticket;
    ITrialsService* _trials = nullptr;
    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    Ways _ways;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Trials
