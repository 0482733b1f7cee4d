/*
 * Gives the listed components, then the listed objects, one on or off state; nothing is
 * remembered, so the last call decides.
 */
#include "cars/OwnerOnlyComponents.h"

#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

void OwnerOnlyComponents::Switch(bool on)
{
    for (const auto& component : _components) {
        if (Engine::Component* c = component.Get())
            c->SetEnabled(on);
    }
    for (const auto& object : _objects) {
        if (Engine::Object* o = object.Get())
            o->SetActive(on);
    }
}

} // namespace CodeBase::Cars::Core
