#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Online {

// Registers the online components that templates name (the lobby screen,
// and its setup panel).
void RegisterOnlineComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::Online
