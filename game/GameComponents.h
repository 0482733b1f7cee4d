#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace CodeBase::Infrastructure {

// Every component type the game's scenes and templates name, registered in
// one place with how its authored fields are read.
class GameComponents {
public:
    static void Register(Engine::ComponentRegistry& registry);
};

} // namespace CodeBase::Infrastructure
