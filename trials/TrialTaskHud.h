#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "trials/ITrialTaskHud.h"
#include "trials/TrialTaskCard.h"

namespace CodeBase::Trials {

// The run's tasks as cards on the race HUD: a task gets its card at its
// first state change (usually its start), and the card goes once its result
// has shown and faded. Lives under the race HUD, inactive between runs.
//
//     Construct(assets)   once (the cards are made from the card template)
//     Show(tasks)         a clean display bound to the run's tasks
//     Hide()              unbinds, removes every card, deactivates
class TrialTaskHud final : public Engine::Component, public ITrialTaskHud {
public:
    static constexpr std::string_view TemplatePath = "UI/HUD/TrialTaskHud";

    Engine::Handle<Engine::Object> _cardsRoot;
    std::string _cardTemplate = "UI/HUD/TrialTaskCard";

    // The display made from its template under `parent` and constructed;
    // std::logic_error when the template has none.
    static TrialTaskHud& Create(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent);
    void Construct(Infrastructure::AssetManagement::IAssetProvider& assets) { _assets = &assets; }

    void Show(const TrialTasks& tasks) override;
    void Hide() override;
    void RefreshTexts() override;

    // The live card of a task; null before its first change and after its card went.
    TrialTaskCard* CardOf(const TrialTask& task) const;
    std::size_t CardCount() const { return _cards.size(); }

    void OnDestroy() override;

private:
    void OnTaskChanged(const std::shared_ptr<TrialTask>& task);
    void OnCardRemoved(TrialTaskCard& card);
    void Unbind();

    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    TrialTasks _tasks;
    std::map<const TrialTask*, Engine::Handle<TrialTaskCard>> _cards;
    Engine::SubscriptionBag _taskEvents;
};

} // namespace CodeBase::Trials
