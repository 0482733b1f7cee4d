#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Trials {

// The trials' screen components for the UI templates: "TrialBriefingScreen",
// "TrialResultScreen", "TrialResultRewards", "TrialTaskList", "TrialTaskRow",
// "TrialProgressCubes", the trials window's "TrialsScreen", "TrialCard" and
// "TrialsButton", and the race HUD's "TrialTaskHud", "TrialTaskCard", "TrialTaskPanel" and
// "TrialTaskPanelRow",
// with their authored parts and tuning.
void RegisterTrialScreenComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::Trials
