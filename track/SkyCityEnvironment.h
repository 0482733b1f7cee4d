#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/ILocationEnvironment.h"

namespace CodeBase::Logic::Track {

// SkyCity's scenery: a city far below the road, under a sky whose colour
// changes every five levels, with vertical fog matched to the city's height.
//
//   created:    finds the main camera; gives the environment its own copy of
//               the fog material, swapped into every renderer below that used it
//   starts:     batches the city (it only ever moves as a whole)
//   Initialize: the city goes 350 m below and 80 m behind the finish; the sky
//               takes colour ((level - 1) / 5) mod count; the fog runs from
//               150 m below to 350 m above the city in the sky's colour
class SkyCityEnvironment : public Engine::Component, public ILocationEnvironment {
public:
    static constexpr Engine::Vector3 CityOffset{0.0f, -350.0f, -80.0f};
    static constexpr float FogBelow = 150.0f; // metres below the city where the fog is full
    static constexpr float FogAbove = 350.0f; // metres above the city where it ends
    static constexpr int LevelsPerColor = 5;

    // `skyColors` must not be empty (the loader refuses such scenery; here it
    // throws std::invalid_argument). `fogMaterial` may be null: no fog.
    SkyCityEnvironment(std::vector<Engine::Color> skyColors, Engine::MaterialPtr fogMaterial, Engine::Object* city);

    void Initialize(const RaceTrack& track, int level, const EnvironmentCars& cars) override;
    void Cleanup() override { }
    Engine::Object* EnvironmentObject() override { return GetObject(); }

    // The sky colour of a level (levels below 1 count as the first five).
    const Engine::Color& SkyColorFor(int level) const;
    const Engine::MaterialPtr& RuntimeMaterial() const { return _runtimeMaterial; }
    Engine::Object* City() const { return _city.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { _runtimeMaterial.reset(); }

private:
    std::vector<Engine::Color> _skyColors;
    Engine::MaterialPtr _material;
    Engine::MaterialPtr _runtimeMaterial;
    Engine::Handle<Engine::Object> _city;
    Engine::Handle<Engine::Camera> _camera;
};

} // namespace CodeBase::Logic::Track
