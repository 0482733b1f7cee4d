#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Infrastructure::Services {

// Ties one world to the service container of the game that runs in it, so a
// scene component that is not handed its services (a car asking for its
// model factory, a button that needs the state machine) reaches the
// container of its own game, never that of another game in the same process
// (a test, a loopback room server):
//
//     if (AllServices* services = WorldServices::Of(GetWorld()))
//         factory = services->Single<ICarModelFactory>();
//
// The game's composition installs it before scene "Initial" loads; the
// container must outlive the world.
class WorldServices final : public Engine::IWorldSubsystem {
public:
    static WorldServices& Install(Engine::World& world, AllServices& services);
    // The world's container, or null in a world that has none (a unit test's
    // scene, a tool).
    static AllServices* Of(const Engine::World& world);

    explicit WorldServices(AllServices& services)
        : _services(services)
    {
    }

    AllServices& Container() const { return _services; }

private:
    AllServices& _services;
};

} // namespace CodeBase::Infrastructure::Services
