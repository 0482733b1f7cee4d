#pragma once

#include <string>

#include "engine/random/RandomFwd.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "track/EnvironmentData.h"

namespace CodeBase::Logic::Track {

// Makes a location's scenery from its data:
//
//   SkyCityEnvironment   SkyCityEnvironment (sky colours, fog material "SkyCity Scenery")
//     City               ground and tower blocks under the fog material, batched at start
//       Clouds i         a turning ring of cloud puffs (CloudsRotation)
//
//   SeaPortEnvironment   SeaPortEnvironment
//     Water              the sea at the water line (SeaPortWater)
//     Splashes           WaterSplashSystem
//     Ships / Berth i    berths; Ship i picks one (ShipPosition)
//     Islands            IslandSpawn
//     Clouds i           CloudsRotation
class EnvironmentTemplate : public Engine::Template {
public:
    static constexpr float WaterLine = -3.0f; // metres, in the Port scenery's space

    EnvironmentTemplate(std::string path, EnvironmentData data, Engine::Random& random, int systemMemoryMb);

    const std::string& Path() const override { return _path; }
    std::vector<Engine::Object*> Build(Engine::World& world, Engine::Object* parent) const override;
    const EnvironmentData& Data() const { return _data; }

private:
    Engine::Object* BuildSkyCity(Engine::World& world, Engine::Object* parent) const;
    Engine::Object* BuildSeaPort(Engine::World& world, Engine::Object* parent) const;
    void BuildCity(Engine::World& world, Engine::Object& city, const Engine::MaterialPtr& material) const;
    void BuildClouds(Engine::World& world, Engine::Object& parent, float baseHeight) const;
    void BuildShips(Engine::World& world, Engine::Object& parent) const;

    std::string _path;
    EnvironmentData _data;
    Engine::Random& _random;
    int _systemMemoryMb;
};

} // namespace CodeBase::Logic::Track
