#pragma once

#include <string>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "trials/TrialTask.h"
#include "trials/TrialTaskRow.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// The tasks of a run as rows (TrialTaskRow, made from the row template):
// main tasks first, then the divider, then the bonus tasks, each group in
// the run's order. Used by the briefing (without results) and by the result
// screen (with them). Call Construct once before Show.
class TrialTaskList final : public Engine::Component {
public:
    static constexpr std::size_t NoTasks = 0;

    // Authored: the row template's resource path and the divider (optional).
    std::string _rowTemplate = "UI/Screen/TrialTaskRow";
    Engine::Handle<Engine::Object> _bonusDivider;

    // `assets` makes the rows; it outlives the list.
    void Construct(Infrastructure::AssetManagement::IAssetProvider& assets) { _assets = &assets; }

    // Rebuilds the rows; an empty list shows none and hides the list.
    void Show(const TrialTasks& tasks, bool withResults, const TrialTexts& texts);
    // Removes the rows and hides the list.
    void Hide();

    // The rows of the last Show, in display order.
    const std::vector<Engine::Handle<TrialTaskRow>>& Rows() const { return _rows; }

private:
    void Clear();
    void AddRow(const TrialTask& task, bool withResults, const TrialTexts& texts);

    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    std::vector<Engine::Handle<TrialTaskRow>> _rows;
};

} // namespace CodeBase::Trials
