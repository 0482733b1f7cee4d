/*
 * Hangs a link to the service container on a world as a subsystem, and finds that link again later
 * from the world alone.
 */
#include "core/WorldServices.h"

#include <memory>

#include "engine/scene/World.h"

namespace CodeBase::Infrastructure::Services {

WorldServices& WorldServices::Install(Engine::World& world, AllServices& services)
{
    return world.AddSubsystem(std::make_unique<WorldServices>(services));
}

AllServices* WorldServices::Of(const Engine::World& world)
{
    const WorldServices* link = world.GetSubsystem<WorldServices>();
    return link ? &link->Container() : nullptr;
}

} // namespace CodeBase::Infrastructure::Services
