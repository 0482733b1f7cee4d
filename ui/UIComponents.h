#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::UI {

// The screens' components in templates, under their class names, with their
// authored fields:
//
//   { "type": "LocalizedLabel", "_key": "menu.play" }
//   { "type": "FittedText", "_group": "buttons", "_maxLines": 1, "_minScale": 0.7 }
//   { "type": "ScoreScaleController", "ScaleLabel": {"ref": "Label", "component": "Text"}, ... }
void RegisterUiComponents(Engine::ComponentRegistry& registry);
// The home screen's widgets, the settings menu, the location screens, the
// score feed's lines, toasts and the coin burst's coin (called by the above).
void RegisterMenuComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::UI
