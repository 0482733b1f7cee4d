/*
 * Builds a location's objects from its EnvironmentData: either a sky city of ground, towers and
 * clouds, or a sea port of water, splashes, ships, islands and clouds. Build picks the branch by
 * kind, and the helpers gather shapes in mesh builders, turn them into meshes and hang them under
 * one root. Shapes come from SceneryRandom with fixed or authored seeds, so they repeat from build
 * to build, while the shared Engine::Random is passed on to the components that place ships and
 * islands. Nothing is stored in the template while building, so it can be built more than once.
 */
#include "track/EnvironmentTemplate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/math/Vector4.h"
#include "engine/random/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "track/CloudsRotation.h"
#include "track/IslandSpawn.h"
#include "track/SceneryMeshBuilder.h"
#include "track/SeaPortEnvironment.h"
#include "track/SeaPortWater.h"
#include "track/ShipPosition.h"
#include "track/SkyCityEnvironment.h"
#include "track/WaterSplashSystem.h"

namespace CodeBase::Logic::Track {

using Engine::Color;
using Engine::Vector3;

namespace {

constexpr float Pi = 3.14159265f;
constexpr std::size_t MaxChunkVertices = 60000; // keeps each city chunk on 16-bit indices

// Makes a new material on each call. To share one, pass the pointer around, as the ground and the
// tower blocks do.
Engine::MaterialPtr MakeMaterial(const char* shader, const char* name, const Color& color = Color(1, 1, 1, 1))
{
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(shader), name);
    material->SetMainColor(color);
    return material;
}

Engine::Object* MeshObject(
    Engine::World& world, const char* name, Engine::Object* parent, Engine::MeshPtr mesh, Engine::MaterialPtr material)
{
    Engine::Object* object = world.CreateObject(name, parent);
    object->AddComponent<Engine::MeshFilter>(std::move(mesh));
    object->AddComponent<Engine::MeshRenderer>(std::move(material));
    return object;
}

// The scenery's own little generator (not the game's): the same city every time.
class SceneryRandom {
public:
    // The arithmetic is unsigned, so it wraps instead of overflowing and a negative seed is fine
    // too.
    explicit SceneryRandom(int seed)
        : _state(static_cast<std::uint32_t>(seed) * 747796405u + 2891336453u)
    {
    }
    // Advances the state modulo 2^32 and returns its top 24 bits as a fraction. Those bits fit a
    // float exactly, so the largest result is 16777215 / 16777216 and 1 is not reached. Changing a
    // constant here reshapes all the scenery drawn from this generator.
    float Next()
    {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    // An empty list returns the fallback without drawing, which shifts the numbers that later
    // calls get. The result is a reference, so the list and the fallback must both outlive its
    // use.
    template <typename T> const T& Pick(const std::vector<T>& list, const T& fallback)
    {
        return list.empty() ? fallback : list[PickIndex(list)];
    }
    // The draw Pick makes, as an index (the list must not be empty).
    template <typename T> std::size_t PickIndex(const std::vector<T>& list)
    {
        // With three entries a draw of 0.5 gives 1.5, so index 1. An empty list would mean a
        // modulo by zero.
        return static_cast<std::size_t>(Next() * static_cast<float>(list.size())) % list.size();
    }

private:
    std::uint32_t _state;
};

// A factor above 1 lightens: 0.42 * 1.25 is 0.525. Nothing is clamped, and alpha is left alone.
Color Shade(const Color& c, float k)
{
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

} // namespace

EnvironmentTemplate::EnvironmentTemplate(
    std::string path, EnvironmentData data, Engine::Random& random, int systemMemoryMb)
    : _path(std::move(path))
    , _data(std::move(data))
    , _random(random)
    , _systemMemoryMb(systemMemoryMb)
{
}

// Returns a single root; everything else hangs below it.
std::vector<Engine::Object*> EnvironmentTemplate::Build(Engine::World& world, Engine::Object* parent) const
{
    return {_data.Type == EnvironmentData::Kind::SkyCity ? BuildSkyCity(world, parent) : BuildSeaPort(world, parent)};
}

// --- SkyCity ------------------------------------------------------------------------------------

Engine::Object* EnvironmentTemplate::BuildSkyCity(Engine::World& world, Engine::Object* parent) const
{
    Engine::Object* root = world.CreateObject("SkyCityEnvironment", parent);
    Engine::Object* city = world.CreateObject("City", root);
    Engine::MaterialPtr scenery = MakeMaterial("Skyport/Tower", "SkyCity Scenery");
    BuildCity(world, *city, scenery);
    // The clouds hang under the city rather than the root, so they move along when the city is
    // moved.
    BuildClouds(world, *city, 0.0f);
    // With fog on, the environment fits the scenery's fog to where the city
    // stands and to the sky's colour.
    root->AddComponent<SkyCityEnvironment>(_data.SkyColors, _data.Fog ? scenery : nullptr, city);
    return root;
}

// All the draws come from one sequence started by the city's seed. Adding, dropping or reordering
// a draw in the tower loop changes every tower that follows, even if the data stays the same.
void EnvironmentTemplate::BuildCity(
    Engine::World& world, Engine::Object& city, const Engine::MaterialPtr& material) const
{
    const CityData& c = _data.City;
    SceneryRandom random(c.Seed);
    const Color wallFallback{0.78f, 0.82f, 0.88f, 1.0f};
    const Color windowFallback{0.36f, 0.55f, 0.78f, 1.0f};
    const Color roofFallback{0.55f, 0.6f, 0.68f, 1.0f};
    // The towers' window bands are painted by the shader, from these slots.
    constexpr std::size_t WindowSlots = 8;
    std::vector<Engine::Vector4> windowColors;
    // An empty list still fills slot 0 with the fallback, which is the index the towers use in
    // that case.
    for (const Color& w : c.Windows.empty() ? std::vector<Color>{windowFallback} : c.Windows)
        windowColors.emplace_back(w.r, w.g, w.b, w.a);
    if (windowColors.size() > WindowSlots) {
        Engine::Log::Warning("Track", fmt::format("The city has {} window colours; the towers use the first {}",
                                          windowColors.size(), WindowSlots));
        windowColors.resize(WindowSlots);
    }
    material->SetVectorArray("_BandColors", windowColors);

    SceneryMeshBuilder ground;
    ground.AddPlane(Vector3(0.0f, 0.0f, 0.0f), c.Radius * 2.4f, 12, c.Ground);
    // Streets: a lighter grid so the city reads as blocks from above.
    const float street = 60.0f;
    // With the default radius of 700 the strips run from x = -700 to 680, 24 of them.
    for (float x = -c.Radius; x <= c.Radius; x += street)
        ground.AddBox(Vector3(x, 0.0f, 0.0f), Vector3(8.0f, 0.4f, c.Radius * 2.0f), Shade(c.Ground, 1.25f));
    MeshObject(world, "Ground", &city, ground.ToMesh("CityGround"), material);

    // Towers are gathered by the cell of a coarse grid they stand in, each
    // cell its own meshes: the camera sees a part of the city at a time, and
    // the renderer leaves out what stands outside its view, batched or not.
    // Cells go in a snake along the rows, so the cells in view tend to be
    // neighbours in the batch too and share draws.
    constexpr int Cells = 10;
    std::vector<std::vector<SceneryMeshBuilder>> cells(Cells * Cells);
    // Maps a position to its cell, with odd rows counted backwards. Row 0, column 9 is cell 9 and
    // row 1, column 9 is cell 10, so the end of one row touches the start of the next. The clamp
    // takes in v equal to the radius, which would otherwise give cell 10 of 0..9.
    const auto cellOf = [&](const Vector3& base) {
        const auto along = [&](float v) {
            const int cell = static_cast<int>(std::floor((v + c.Radius) / (2.0f * c.Radius) * Cells));
            return std::clamp(cell, 0, Cells - 1);
        };
        const int row = along(base.z);
        const int column = along(base.x);
        return row * Cells + (row % 2 == 0 ? column : Cells - 1 - column);
    };
    for (int i = 0; i < c.Towers; ++i) {
        // Evenly spread, the tallest towards the rim: from the road, far below,
        // the city reads as a skyline rising towards the horizon.
        const float angle = random.Range(0.0f, 2.0f * Pi);
        // The square root pushes towers outwards to make up for the larger area there. With a
        // clearing of 120 and a radius of 700, a draw of 0.25 gives 120 + 580 * 0.5 = 410 m
        // instead of 265 m.
        const float distance = c.Clearing + (c.Radius - c.Clearing) * std::sqrt(random.Next());
        // Runs from 0 at the clearing to 1 at the radius; the max avoids dividing by zero when the
        // two are equal. At 410 m it is 0.5, and with heights of 60..300 the tower then gets 60 +
        // 240 * 0.675 * (0.55..1), about 149 to 222 m.
        const float rim = (distance - c.Clearing) / std::max(c.Radius - c.Clearing, 1.0f);
        const float height
            = c.MinHeight + (c.MaxHeight - c.MinHeight) * (0.35f + 0.65f * rim) * random.Range(0.55f, 1.0f);
        const float width = random.Range(c.MinFootprint, c.MaxFootprint);
        const float depth = random.Range(c.MinFootprint, c.MaxFootprint);
        const Vector3 base(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance);
        // Rounding 0..4 gives 0 and 4 half the share of 1, 2 and 3, but both mean the same
        // heading, so the four quarter turns come out equally likely. About one tower in five is
        // turned a further 45 degrees.
        const float yaw = std::round(random.Range(0.0f, 4.0f)) * 90.0f + (random.Next() < 0.2f ? 45.0f : 0.0f);
        const Color& wall = random.Pick(c.Walls, wallFallback);
        // The draw covers the whole authored list and is then folded into the slots kept above:
        // with ten colours, index 9 becomes slot 1.
        const int windows = c.Windows.empty() ? 0 : static_cast<int>(random.PickIndex(c.Windows) % WindowSlots);
        const Color& roof = random.Pick(c.Roofs, roofFallback);
        std::vector<SceneryMeshBuilder>& cell = cells[static_cast<std::size_t>(cellOf(base))];
        // The count is checked before a tower is added, so a chunk can end above the limit by one
        // tower with its crown and antenna. The margin between 60000 and what 16-bit indices can
        // reach has to cover that.
        if (cell.empty() || cell.back().VertexCount() > MaxChunkVertices)
            cell.emplace_back();
        SceneryMeshBuilder& chunk = cell.back();
        chunk.AddBandedTower(base, Vector3(width, height, depth), yaw, wall, windows, roof, c.WindowBand);
        if (random.Next() < 0.35f) // a setback crown on the taller ones
            chunk.AddBandedTower(base + Vector3(0.0f, height, 0.0f),
                Vector3(width * 0.6f, height * 0.18f, depth * 0.6f), yaw, wall, windows, roof, c.WindowBand);
        if (random.Next() < 0.15f) // an antenna
            chunk.AddCylinder(base + Vector3(0.0f, height, 0.0f), 0.8f, height * 0.25f, 5, roof);
    }
    // Objects are made in cell order, which is what carries the snake into the batch. A cell
    // without towers has no builders and makes no object.
    for (std::vector<SceneryMeshBuilder>& cell : cells) {
        for (SceneryMeshBuilder& chunk : cell)
            MeshObject(world, "Block", &city, chunk.ToMesh("CityBlock"), material);
    }
}

// Gives each layer its own object, since each turns at its own speed. The puffs are laid around
// the local origin and the height goes into the transform, so turning the object carries the ring
// around its centre.
void EnvironmentTemplate::BuildClouds(Engine::World& world, Engine::Object& parent, float baseHeight) const
{
    int index = 0;
    for (const CloudLayerData& layer : _data.Clouds) {
        // The seed follows the layer's place in the list: layers differ from each other, and
        // reordering them changes their shapes.
        SceneryRandom random(97 + index * 31);
        SceneryMeshBuilder puffs;
        for (int i = 0; i < layer.Puffs; ++i) {
            // Each cloud has its own slice of the circle and strays over at most 0.6 of it. With
            // 24 puffs the slices are 15 degrees and the shift stays under 9, so neighbouring
            // centres keep at least 6 degrees apart. Zero puffs skip the loop and with it the
            // division.
            const float angle
                = 2.0f * Pi * (static_cast<float>(i) + random.Next() * 0.6f) / static_cast<float>(layer.Puffs);
            const float distance = layer.Radius * random.Range(0.75f, 1.15f);
            const Vector3 center(std::cos(angle) * distance, random.Range(-8.0f, 8.0f), std::sin(angle) * distance);
            const float size = layer.Size * random.Range(0.7f, 1.3f);
            // A cloud is a few puffs: a wide middle and two smaller shoulders.
            puffs.AddPuff(center, Vector3(size, size * 0.38f, size * 0.7f), layer.Color);
            puffs.AddPuff(center + Vector3(size * 0.7f, -size * 0.05f, size * 0.15f),
                Vector3(size * 0.55f, size * 0.3f, size * 0.5f), layer.Color);
            puffs.AddPuff(center + Vector3(-size * 0.65f, -size * 0.08f, -size * 0.1f),
                Vector3(size * 0.5f, size * 0.28f, size * 0.45f), layer.Color);
        }
        Engine::Object* clouds = MeshObject(
            world, "Clouds", &parent, puffs.ToMesh("Clouds"), MakeMaterial("Skyport/Transparent", "Clouds"));
        clouds->GetTransform().SetLocalPosition(Vector3(0.0f, baseHeight + layer.Height, 0.0f));
        clouds->AddComponent<CloudsRotation>(layer.Speed);
        ++index;
    }
}

// --- Port ---------------------------------------------------------------------------------------

Engine::Object* EnvironmentTemplate::BuildSeaPort(Engine::World& world, Engine::Object* parent) const
{
    Engine::Object* root = world.CreateObject("SeaPortEnvironment", parent);
    auto& environment = root->AddComponent<SeaPortEnvironment>();
    environment.SetSkyColor(_data.SkyColor);

    SceneryMeshBuilder sea;
    sea.AddPlane(Vector3(0.0f, 0.0f, 0.0f), _data.WaterSize, 16, Color(1, 1, 1, 1));
    Engine::Object* water = MeshObject(
        world, "Water", root, sea.ToMesh("Sea"), MakeMaterial("Skyport/Lit", "Sea Port Water", _data.Water));
    water->GetTransform().SetLocalPosition(Vector3(0.0f, WaterLine, 0.0f));
    // Both materials have the same type, so swapping them would still compile: the deep colour
    // goes first, the plain one second.
    water->AddComponent<SeaPortWater>(MakeMaterial("Skyport/Lit", "Sea Port Water", _data.DeepWater),
        MakeMaterial("Skyport/Lit", "Sea Port Water", _data.Water), _systemMemoryMb);

    Engine::Object* splashes = world.CreateObject("Splashes", root);
    // The two need each other: the splash system is made with the environment, then handed back to
    // it.
    environment.SetSplashes(
        &splashes->AddComponent<WaterSplashSystem>(&environment, MakeMaterial("Skyport/Particle", "Water Spray")));

    BuildShips(world, *root);

    std::vector<IslandSpawn::Model> models;
    // One seed shapes both the mound and its trees, and it grows by one per island, so equal
    // entries still look different.
    int seed = 5;
    for (const IslandData& island : _data.Islands) {
        SceneryMeshBuilder mesh;
        // The mound starts 2 m below its origin, and the Islands object sits on the water line, so
        // its foot is under water. The rows go from the outside in: the first number falls from
        // 1.15 to 0.2 while the second climbs from 0 to 0.95.
        mesh.AddMound(Vector3(0.0f, -2.0f, 0.0f), island.Radius, island.Height, 12,
            {{1.15f, 0.0f, island.Sand}, {1.0f, 0.2f, island.Sand}, {0.8f, 0.35f, island.Grass},
                {0.45f, 0.75f, island.Grass}, {0.2f, 0.95f, island.Rock}},
            static_cast<std::uint32_t>(seed));
        SceneryRandom random(seed);
        // Trees go into the island's own mesh, so they follow any scale or move given to the
        // island and need no objects of their own.
        for (int t = 0; t < island.Trees; ++t) {
            const float a = random.Range(0.0f, 2.0f * Pi);
            const float d = island.Radius * random.Range(0.35f, 0.7f);
            const Vector3 foot(std::cos(a) * d, island.Height * 0.3f, std::sin(a) * d);
            mesh.AddCylinder(foot, 0.35f, 3.0f, 5, Color(0.45f, 0.32f, 0.2f, 1.0f));
            mesh.AddPuff(foot + Vector3(0.0f, 3.6f, 0.0f), Vector3(1.8f, 1.5f, 1.8f), island.Leaves);
        }
        models.push_back({mesh.ToMesh("Island"), MakeMaterial("Skyport/Lit", "Sea Port Islands")});
        ++seed;
    }
    Engine::Object* islands = world.CreateObject("Islands", root);
    islands->GetTransform().SetLocalPosition(Vector3(0.0f, WaterLine, 0.0f));
    islands->AddComponent<IslandSpawn>(_random, std::move(models));

    BuildClouds(world, *root, 0.0f);
    return root;
}

void EnvironmentTemplate::BuildShips(Engine::World& world, Engine::Object& parent) const
{
    Engine::Object* ships = world.CreateObject("Ships", &parent);
    int index = 0;
    for (const ShipData& ship : _data.Ships) {
        std::vector<Engine::Object*> berths;
        for (const Vector3& berth : ship.Berths) {
            Engine::Object* point = world.CreateObject("Berth", ships);
            // Unpacks the berth: [40, -120, 90] stands at x 40, z -120 on the water line, turned
            // 90 degrees about the vertical. Berths are siblings of the ship, not its children, so
            // moving the ship leaves them in place.
            point->GetTransform().SetLocalPosition(Vector3(berth.x, WaterLine, berth.y));
            point->GetTransform().SetLocalEulerAngles(Vector3(0.0f, berth.z, 0.0f));
            berths.push_back(point);
        }
        SceneryMeshBuilder mesh;
        // The hull starts 2 m below the ship's origin and is made 2 m taller to match, so the deck
        // stays at the ship's height, where the bridge and containers are set.
        mesh.AddHull(
            Vector3(0.0f, -2.0f, 0.0f), ship.Length, ship.Beam, ship.Height + 2.0f, 0.0f, ship.Hull, ship.Deck);
        // The bridge at the stern, containers stacked ahead of it.
        const float top = ship.Height;
        mesh.AddBox(Vector3(0.0f, top, -ship.Length * 0.38f),
            Vector3(ship.Beam * 0.8f, ship.Height * 1.2f, ship.Length * 0.1f), ship.Deck);
        mesh.AddCylinder(Vector3(0.0f, top + ship.Height * 1.2f, -ship.Length * 0.4f), ship.Beam * 0.08f,
            ship.Height * 0.6f, 8, ship.Hull);
        SceneryRandom random(index * 13 + 3);
        const std::vector<Color> fallback{Color(0.2f, 0.45f, 0.75f, 1), Color(0.9f, 0.55f, 0.15f, 1)};
        const std::vector<Color>& colors = ship.ContainerColors.empty() ? fallback : ship.ContainerColors;
        // Containers side by side across the deck: a 20 m beam gives 7 - 1 = 6. The minimum of 1
        // keeps narrow ships from a modulo by zero below.
        const int rows = std::max(1, static_cast<int>(ship.Beam / 2.6f) - 1);
        for (int k = 0; k < ship.Containers; ++k) {
            // A layer holds six lines of containers along the ship and fills up before the next
            // one starts. With 6 across, k = 40 is slot 4 of layer 1: x = (4 - 2.5) * 2.6 = 3.9,
            // in the rearmost line, 2.6 m above the deck. The steps of 2.6 and 6.6 are slightly
            // larger than the boxes, which leaves gaps between them.
            const int slot = k % (rows * 6);
            const int layer = k / (rows * 6);
            const float x = (static_cast<float>(slot % rows) - static_cast<float>(rows - 1) * 0.5f) * 2.6f;
            const float z = -ship.Length * 0.25f + static_cast<float>(slot / rows) * 6.6f;
            mesh.AddBox(Vector3(x, top + static_cast<float>(layer) * 2.6f, z), Vector3(2.4f, 2.5f, 6.1f),
                random.Pick(colors, colors.front()));
        }
        Engine::Object* made = MeshObject(
            world, "Ship", ships, mesh.ToMesh("Ship"), MakeMaterial("Skyport/Lit", "Sea Port Static Objects"));
        made->AddComponent<ShipPosition>(_random, std::move(berths));
        ++index;
    }
}

} // namespace CodeBase::Logic::Track
