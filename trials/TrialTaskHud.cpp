/*
 * Turns task changes into cards. Show subscribes to the tasks, and OnTaskChanged either refreshes
 * the task's card or makes one from the template. A card whose result has faded calls back into
 * OnCardRemoved, which drops it from _cards and destroys its object. Construct must have run
 * before a task changes, as the assets are needed to make a card.
 */
#include "trials/TrialTaskHud.h"

#include <stdexcept>
#include <vector>

#include "core/IAssetProvider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Trials {

TrialTaskHud& TrialTaskHud::Create(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent)
{
    Engine::Object* object = assets.Instantiate(TemplatePath, parent);
    auto* hud = object ? object->GetComponent<TrialTaskHud>() : nullptr;
    if (!hud)
        throw std::logic_error(std::string("The template ") + std::string(TemplatePath) + " has no TrialTaskHud");
    hud->Construct(assets);
    hud->Hide();
    return *hud;
}

void TrialTaskHud::Show(const TrialTasks& tasks)
{
    Hide();
    _tasks = tasks;
    for (const auto& task : _tasks) {
        if (!task)
            continue;
        // The handler is given to the task's own event, so a strong pointer in it could keep the
        // task alive through itself.
        std::weak_ptr<TrialTask> weak = task;
        _taskEvents += task->Changed.Subscribe([this, weak](TrialTask&) {
            if (auto live = weak.lock())
                OnTaskChanged(live);
        });
    }
    GetObject()->SetActive(true);
}

void TrialTaskHud::OnTaskChanged(const std::shared_ptr<TrialTask>& task)
{
    if (TrialTaskCard* card = CardOf(*task)) {
        card->Refresh();
        return;
    }
    if (!_assets)
        throw std::logic_error("TrialTaskHud: a task changed before Construct");
    Engine::Object* parent = _cardsRoot.Get() ? _cardsRoot.Get() : GetObject();
    Engine::Object* object = _assets->Instantiate(_cardTemplate, parent);
    auto* card = object ? object->GetComponent<TrialTaskCard>() : nullptr;
    if (!card)
        throw std::logic_error("TrialTaskHud: the template " + _cardTemplate + " has no TrialTaskCard");
    // Entered before the card's Show, so that CardOf and OnCardRemoved can find it from the moment
    // it starts playing.
    _cards[task.get()] = Engine::MakeHandle(card);
    card->Show(task, [this](TrialTaskCard& removed) { OnCardRemoved(removed); });
}

void TrialTaskHud::OnCardRemoved(TrialTaskCard& card)
{
    // The map is keyed by task address but the callback brings just the card, hence the search by
    // value.
    for (auto it = _cards.begin(); it != _cards.end(); ++it) {
        if (it->second.Get() == &card) {
            _cards.erase(it);
            break;
        }
    }
    GetWorld().Destroy(card.GetObject());
}

void TrialTaskHud::Unbind()
{
    _taskEvents.Clear();
    _tasks.clear();
}

void TrialTaskHud::Hide()
{
    // Unbinds first, so that no task change can add a card while the cards are being removed.
    Unbind();
    for (auto& [task, card] : _cards)
        if (TrialTaskCard* live = card.Get())
            GetWorld().Destroy(live->GetObject());
    _cards.clear();
    GetObject()->SetActive(false);
}

void TrialTaskHud::RefreshTexts()
{
    for (auto& [task, card] : _cards)
        if (TrialTaskCard* live = card.Get())
            live->RefreshText();
}

TrialTaskCard* TrialTaskHud::CardOf(const TrialTask& task) const
{
    const auto found = _cards.find(&task);
    return found == _cards.end() ? nullptr : found->second.Get();
}

// The subscriptions capture this, so they must end with the component.
void TrialTaskHud::OnDestroy()
{
    Unbind();
}

} // namespace CodeBase::Trials
