#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Garage {

// The garage's components as screen and showroom templates name them.
void RegisterGarageComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::Garage
