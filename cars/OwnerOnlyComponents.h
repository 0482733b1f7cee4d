#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Cars::Core {

// The parts of a car that only the device owning the car runs. The online
// car adapter switches them off on copies of other players' cars and on
// again when the car is owned here. Entries that are gone are skipped; both
// calls may be repeated.
class OwnerOnlyComponents : public Engine::Component {
public:
    // Authored on the car template.
    std::vector<Engine::Handle<Engine::Component>> _components;
    std::vector<Engine::Handle<Engine::Object>> _objects;

    void DisableForRemote() { Switch(false); }
    void EnableForOwner() { Switch(true); }

private:
    void Switch(bool on);
};

} // namespace CodeBase::Cars::Core
