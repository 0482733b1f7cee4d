/*
 * Builds the rows anew on each Show: it clears the old ones, adds the main tasks, places the
 * divider and then adds the bonus tasks. The display order is the sibling order, made by moving
 * each object to the end as its turn comes. Null tasks get no row.
 */
#include "trials/TrialTaskList.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "trials/TrialTaskRow.h"

namespace CodeBase::Trials {

void TrialTaskList::Show(const TrialTasks& tasks, bool withResults, const TrialTexts& texts)
{
    Clear();
    GetObject()->SetActive(tasks.size() != NoTasks);
    // Both kinds are looked for first, because the divider is placed before any bonus row is made.
    bool hasMain = false;
    bool hasBonus = false;
    for (const auto& task : tasks) {
        if (!task)
            continue;
        (task->IsBonus() ? hasBonus : hasMain) = true;
    }
    for (const auto& task : tasks)
        if (task && !task->IsBonus())
            AddRow(*task, withResults, texts);
    if (Engine::Object* divider = _bonusDivider.Get()) {
        divider->SetActive(hasMain && hasBonus);
        // The divider outlives the rows, so it has to be moved behind the new main rows every
        // time.
        divider->GetTransform().SetAsLastSibling();
    }
    for (const auto& task : tasks)
        if (task && task->IsBonus())
            AddRow(*task, withResults, texts);
}

void TrialTaskList::Hide()
{
    Clear();
    GetObject()->SetActive(false);
}

void TrialTaskList::Clear()
{
    for (const auto& row : _rows) {
        if (TrialTaskRow* live = row.Get()) {
            // Hidden at once, so the old row's disappearance does not depend on when Destroy takes
            // effect.
            live->GetObject()->SetActive(false);
            GetWorld().Destroy(live->GetObject());
        }
    }
    _rows.clear();
}

void TrialTaskList::AddRow(const TrialTask& task, bool withResults, const TrialTexts& texts)
{
    if (!_assets)
        throw std::logic_error("TrialTaskList: Show before Construct");
    Engine::Object* object = _assets->Instantiate(_rowTemplate, GetObject());
    auto* row = object ? object->GetComponent<TrialTaskRow>() : nullptr;
    if (!row)
        throw std::logic_error("TrialTaskList: the template " + _rowTemplate + " has no TrialTaskRow");
    object->GetTransform().SetAsLastSibling();
    row->Show(task, withResults, texts);
    _rows.push_back(Engine::MakeHandle(row));
}

} // namespace CodeBase::Trials
