#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Trials {

// The trials' track-part components, for the objects stage parts embed:
// "TrickGate" (field "Trick": "Turn360" or "Reverse") and "ParkedRival"
// (fields "Models": model names, "Color": a colour name) and "RivalRendezvous"
// ("PlayerMark", "RivalMark", "Window", "MaxCorrection", "Response").
void RegisterTrialComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::Trials
