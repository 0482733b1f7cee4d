/*
 * Deals out islands in a ring around its own object when the component awakes. Model indices come
 * from a pool that is refilled once empty, and each becomes a child object with mesh, material and
 * a random pose. The draws share one generator, so adding or reordering one changes every island
 * after it.
 */
#include "track/IslandSpawn.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Logic::Track {

IslandSpawn::IslandSpawn(Engine::Random& random, std::vector<Model> models)
    : _random(random)
    , _models(std::move(models))
{
}

void IslandSpawn::Awake()
{
    if (_models.empty())
        return;
    for (int n = 0; n < NumberOfIslands; ++n) {
        // With 4 models the pool refills before islands 0, 4 and 8, so two models appear three
        // times and two twice.
        if (_pool.empty()) {
            for (std::size_t i = 0; i < _models.size(); ++i)
                _pool.push_back(i);
        }
        const int drawn = _random.Range(0, static_cast<int>(_pool.size()));
        const Model& model = _models[_pool[static_cast<std::size_t>(drawn)]];
        _pool.erase(_pool.begin() + drawn);
        const int angle = _random.Range(0, 360);
        const float radius = _random.Range(MinRadius, MaxRadius);
        const float height = _random.Range(-10.0f, 0.0f);
        const float turn = _random.Range(0.0f, 360.0f);
        const float scale = _random.Range(MinScale, MaxScale);

        const float radians = static_cast<float>(angle) * 0.017453292f;
        Engine::Object* island = GetWorld().CreateObject("Island", GetObject());
        // Radius 1000 gives (800, 0) in x and z at angle 0, and (0, 1000) at 90.
        island->GetTransform().SetLocalPosition(
            Engine::Vector3(XRadiusScale * radius * std::cos(radians), height, radius * std::sin(radians)));
        island->GetTransform().SetRotation(Engine::Quaternion::Euler(0.0f, turn, 0.0f));
        island->GetTransform().SetLocalScale(Engine::Vector3(scale, scale, scale));
        island->AddComponent<Engine::MeshFilter>(model.Mesh);
        island->AddComponent<Engine::MeshRenderer>(model.Material);
    }
}

} // namespace CodeBase::Logic::Track
