#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Infrastructure {

// Every component type the game's scenes and templates name, registered in
// one place with how its authored fields are read.
class GameComponents {
public:
    static void Register(Engine::ComponentRegistry& registry);
};

} // namespace CodeBase::Infrastructure
