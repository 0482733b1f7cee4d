/*
 * Walks the spawn points once and asks the template for a spectator at each, handing it a skin
 * from the provider. Yaw and skin come from one seeded generator, so the order of the draws
 * decides the whole crowd.
 */
#include "race/PeopleSpawner.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace CodeBase::Race {

void PeopleSpawner::Construct(SpectatorTemplate spectator, PeopleSkinProvider& skins, int seed)
{
    _template = std::move(spectator);
    _skinProvider = Engine::MakeHandle(&skins);
    _random = Engine::Random(seed);
}

void PeopleSpawner::Spawn()
{
    PeopleSkinProvider* skins = _skinProvider.Get();
    if (_spawned || !_template || !skins)
        return;
    // Set only after the checks pass, so a Spawn that came before Construct can be repeated.
    _spawned = true;
    for (const auto& handle : _spawnPoints) {
        const Engine::Object* object = handle.Get();
        if (!object)
            continue;
        const Engine::Transform* point = &object->GetTransform();
        Engine::Vector3 euler = point->EulerAngles();
        // The yaw is drawn before the skin; swapping the two would change the crowd that a seed
        // gives.
        euler.y += static_cast<float>(_random.Range(-8, 8));
        const PeopleSkin& skin = skins->GetRandomSkin(_random);
        Engine::Object* spectator = _template(*GetObject(), skin);
        if (!spectator)
            continue;
        spectator->GetTransform().SetPosition(point->Position());
        spectator->GetTransform().SetEulerAngles(euler);
    }
}

} // namespace CodeBase::Race
