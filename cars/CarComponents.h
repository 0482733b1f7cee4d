#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Cars::Core {

// Makes the car template's components known to the template reader:
//   "CarController"        RoadLayer (layer mask as a number), IsPlayer
//   "FeverModeController"
//   "Eliminator"           Offensive
//   "OpponentElimination"  Authority
// Models are built from their parametric bodies (CarModelLibrary), not read
// from templates, so their components are not listed here.
void RegisterCarComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::Cars::Core
