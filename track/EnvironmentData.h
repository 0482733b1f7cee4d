#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace CodeBase::Logic::Track {

// A location's scenery as authored under data/Track/Environments (schema in
// data/Track/README.md). Everything is made procedurally from these numbers.
struct CloudLayerData {
    float Height = 0.0f; // metres, in the scenery's own space
    float Radius = 600.0f; // metres of the ring the puffs lie on
    int Puffs = 24;
    float Size = 40.0f; // metres across a puff
    float Speed = 1.0f; // turning speed, -10..10
    Engine::Color Color{1.0f, 1.0f, 1.0f, 0.85f};
};

struct CityData {
    int Seed = 1;
    float Radius = 700.0f; // metres of city around the point under the finish
    float Clearing = 120.0f; // metres kept free in the middle
    int Towers = 160;
    float MinHeight = 60.0f;
    float MaxHeight = 300.0f;
    float MinFootprint = 16.0f;
    float MaxFootprint = 44.0f;
    float WindowBand = 6.0f; // metres per wall or window band
    std::vector<Engine::Color> Walls;
    std::vector<Engine::Color> Windows;
    std::vector<Engine::Color> Roofs;
    Engine::Color Ground{0.42f, 0.47f, 0.55f, 1.0f};
};

struct ShipData {
    float Length = 120.0f;
    float Beam = 20.0f;
    float Height = 9.0f;
    Engine::Color Hull{0.75f, 0.22f, 0.17f, 1.0f};
    Engine::Color Deck{0.93f, 0.94f, 0.95f, 1.0f};
    int Containers = 24;
    std::vector<Engine::Color> ContainerColors;
    std::vector<Engine::Vector3> Berths; // (x, z, yaw degrees) in the scenery's space
};

struct IslandData {
    float Radius = 18.0f; // metres before the spawner's 3..6 scale
    float Height = 9.0f;
    int Trees = 6;
    Engine::Color Sand{0.91f, 0.84f, 0.63f, 1.0f};
    Engine::Color Grass{0.42f, 0.75f, 0.31f, 1.0f};
    Engine::Color Rock{0.55f, 0.55f, 0.48f, 1.0f};
    Engine::Color Leaves{0.25f, 0.6f, 0.27f, 1.0f};
};

struct EnvironmentData {
    enum class Kind { SkyCity, SeaPort };

    Kind Type = Kind::SkyCity;
    // SkyCity
    std::vector<Engine::Color> SkyColors; // never empty for SkyCity
    bool Fog = true;
    CityData City;
    // SeaPort
    Engine::Color SkyColor{0.62f, 0.85f, 0.96f, 1.0f};
    float WaterSize = 8000.0f;
    Engine::Color Water{0.16f, 0.62f, 0.84f, 1.0f};
    Engine::Color DeepWater{0.1f, 0.48f, 0.72f, 1.0f};
    std::vector<ShipData> Ships;
    std::vector<IslandData> Islands;
    // both
    std::vector<CloudLayerData> Clouds;
};

} // namespace CodeBase::Logic::Track
