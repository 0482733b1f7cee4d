#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "trials/TrialProgressCubes.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// One trial in the trials window: its title on its colour, its progress as a
// count and cubes, and its action: start or continue with the next open
// stage, or claim the reward cars of a completed trial. A completed trial
// with nothing left to claim has no action.
class TrialCard final : public Engine::Component {
public:
    static constexpr int FirstStageNumber = 1;

    Engine::Handle<Engine::Image> _fill;
    Engine::Handle<Engine::Text> _title;
    Engine::Handle<Engine::Object> _progressRow;
    Engine::Handle<Engine::Text> _progress;
    Engine::Handle<Engine::Object> _completeRow;
    Engine::Handle<TrialProgressCubes> _cubes;
    Engine::Handle<Engine::Button> _actionButton;
    Engine::Handle<Engine::Text> _actionLabel;
    Engine::Handle<Engine::Text> _actionStage;

    // `enterStage` starts a stage run; `claimed` runs after a claim.
    void Construct(const Trial& trial, ITrialsService& trials,
        Infrastructure::AssetManagement::IAssetProvider& assets,
        std::function<void(const TrialStageTicket&)> enterStage, std::function<void()> claimed = {});
    void Refresh();

    bool IsClaimable() const;
    bool IsClaimingAll() const;
    bool HasAction() const;
    // The first stage not passed and available; 0 when there is none.
    int NextOpenStage() const;

    void OnDestroy() override;

private:
    void OnAction();

    const Trial* _trial = nullptr;
    ITrialsService* _trials = nullptr;
    std::function<void(const TrialStageTicket&)> _enterStage;
    std::function<void()> _claimed;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Trials
