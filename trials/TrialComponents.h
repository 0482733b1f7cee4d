#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Trials {

// The trials' track-part components, for the objects stage parts embed:
// "TrickGate" and "TrickHint" (field "Trick": "Turn360" or "Reverse"; the hint
// also "Hint", its template), "ParkedRival"
// (fields "Models": model names, "Color": a colour name) and "RivalRendezvous"
// ("PlayerMark", "RivalMark", "Window", "MaxCorrection", "Response"); and the
// gesture hints of the HUD templates, "DoubleTapHint" and "SwipeHint".
void RegisterTrialComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::Trials
