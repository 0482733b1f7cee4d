#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Template.h"

namespace CodeBase::Cars::Core {

// The explosion a car leaves when it is blown up: a fireball burst, flying
// sparks and a dark smoke cloud that rises and fades, removing itself after
// Lifetime seconds. A code-built template for OpponentElimination's
// explosion effect (SetExplosionFx(CarExplosionTemplate::Shared())).
class CarExplosionTemplate final : public Engine::Template {
public:
    static constexpr float Lifetime = 2.5f; // seconds of game time

    static std::shared_ptr<const CarExplosionTemplate> Shared();

    const std::string& Path() const override { return _path; }
    std::vector<Engine::Object*> Build(Engine::World& world, Engine::Object* parent) const override;

private:
    std::string _path = "Cars/Fx/Explosion";
};

} // namespace CodeBase::Cars::Core
