#pragma once

#include <vector>

#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// A ring of islands around the Port, different every visit: when created it
// places 10 islands drawn from its models (each used once before any
// repeats), at 700..1100 m (squeezed to 0.8 across X), 0..10 m low, turned
// and scaled 3..6 at random. The draws from the game's generator come in a
// fixed order per island: model, angle (whole degrees), radius, height, turn, scale.
class IslandSpawn : public Engine::Component {
public:
    static constexpr int NumberOfIslands = 10;
    static constexpr float MinRadius = 700.0f;
    static constexpr float MaxRadius = 1100.0f;
    static constexpr float MinScale = 3.0f;
    static constexpr float MaxScale = 6.0f;
    static constexpr float XRadiusScale = 0.8f;

    struct Model {
        Engine::MeshPtr Mesh;
        Engine::MaterialPtr Material;
    };

    IslandSpawn(Engine::Random& random, std::vector<Model> models);

    void Awake() override;

private:
    Engine::Random& _random;
    std::vector<Model> _models;
    std::vector<std::size_t> _pool;
};

} // namespace CodeBase::Logic::Track
