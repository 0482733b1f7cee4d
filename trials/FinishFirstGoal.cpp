/*
 * Makes one task and lets the Finished events of the player's car and the rivals' cars settle it.
 * Rivals that are null or have no car are skipped.
 */
#include "trials/FinishFirstGoal.h"

#include "cars/CarController.h"
#include "race/RivalBrain.h"
#include "trials/TrialContext.h"
#include "trials/TrialTextKeys.h"

namespace CodeBase::Trials {

void FinishFirstGoal::Begin(const TrialContext& context)
{
    // The handlers hold a plain pointer to the task, so they go before _tasks is replaced.
    _subscriptions.Clear();
    TrialTexts* texts = context.Texts;
    const auto text = [texts](std::string_view key) -> TrialTask::TextFunction {
        // Without texts the key itself is shown.
        return [texts, key] { return texts ? texts->Text(key) : std::string(key); };
    };
    auto task = std::make_shared<TrialTask>(text(TrialTextKeys::FinishFirst), text(TrialTextKeys::FinishFirstShort),
        false, text(TrialTextKeys::FinishFirstHint));
    _tasks = {task};
    // The task's own state keeps the first finish the deciding one.
    if (context.Car)
        _subscriptions += context.Car->Finished.Subscribe([t = task.get()] { t->Complete(); });
    for (Race::RivalBrain* rival : context.Rivals) {
        if (Cars::Core::CarController* car = rival ? rival->Car() : nullptr)
            _subscriptions += car->Finished.Subscribe([t = task.get()] { t->Fail(); });
    }
}

} // namespace CodeBase::Trials
