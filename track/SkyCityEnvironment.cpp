/*
 * Fits the city, sky and fog to each race. Awake finds the camera and makes the private fog
 * material, and Initialize then writes to both, so it has to come after Awake; whichever of them
 * is absent is skipped. The city is held by handle and may disappear without stopping the rest.
 */
#include "track/SkyCityEnvironment.h"

#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "track/RaceTrack.h"
#include "track/SceneryCamera.h"

namespace CodeBase::Logic::Track {

namespace {

struct FogIds {
    int Min = Engine::Shader::PropertyToID("_VerticalFogMin");
    int Max = Engine::Shader::PropertyToID("_VerticalFogMax");
    int Color = Engine::Shader::PropertyToID("_VerticalFogColor");
};

// The ids are looked up on the first call, not during static initialisation, and then kept.
const FogIds& Fog()
{
    static const FogIds ids;
    return ids;
}

} // namespace

SkyCityEnvironment::SkyCityEnvironment(
    std::vector<Engine::Color> skyColors, Engine::MaterialPtr fogMaterial, Engine::Object* city)
    : _skyColors(std::move(skyColors))
    , _material(std::move(fogMaterial))
    , _city(Engine::MakeHandle(city))
{
    // SkyColorFor takes a remainder by this count, so an empty list would divide by zero there.
    if (_skyColors.empty())
        throw std::invalid_argument("SkyCityEnvironment: the sky needs at least one colour");
}

void SkyCityEnvironment::Awake()
{
    _camera = Engine::MakeHandle(SceneryCamera::Main(GetWorld()));
    if (!_material)
        return;
    _runtimeMaterial = std::make_shared<Engine::Material>(*_material);
    for (Engine::MeshRenderer* renderer : GetObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // This is a copy of the renderer's list, so swapped slots take effect only once the list
        // is set again below.
        std::vector<Engine::MaterialPtr> materials = renderer->SharedMaterials();
        bool changed = false;
        for (Engine::MaterialPtr& slot : materials) {
            if (slot == _material) {
                slot = _runtimeMaterial;
                changed = true;
            }
        }
        if (changed)
            renderer->SetSharedMaterials(std::move(materials));
    }
}

void SkyCityEnvironment::Start()
{
    if (Engine::Object* city = _city.Get())
        Engine::StaticBatching::Combine(*city);
}

const Engine::Color& SkyCityEnvironment::SkyColorFor(int level) const
{
    const int count = static_cast<int>(_skyColors.size());
    // With three colours, levels 1 to 5 give 0, level 6 gives 1 and level 16 is back at 0.
    int index = ((level - 1) / LevelsPerColor) % count;
    // Division truncates towards zero, so levels 0 to -3 already give 0; level -4 is the first
    // that can turn negative.
    if (index < 0)
        index = 0; // levels start at 1; anything below reads as the first stretch
    return _skyColors[static_cast<std::size_t>(index)];
}

void SkyCityEnvironment::Initialize(const RaceTrack& track, int level, const EnvironmentCars&)
{
    Engine::Object* city = _city.Get();
    // Computed even without a city, because the fog heights below depend on it.
    const Engine::Vector3 cityPosition = track.FinishPosition() + CityOffset;
    if (city)
        city->GetTransform().SetPosition(cityPosition);
    const Engine::Color& sky = SkyColorFor(level);
    if (Engine::Camera* camera = _camera.Get()) {
        camera->SetBackgroundColor(sky);
        camera->SetDepthTextureMode(Engine::DepthTextureMode::None);
    }
    if (_runtimeMaterial) {
        // With the finish at height 0 the city lies at -350 and the fog spans -500 to 0, so it
        // ends level with the finish.
        _runtimeMaterial->SetFloat(Fog().Min, cityPosition.y - FogBelow);
        _runtimeMaterial->SetFloat(Fog().Max, cityPosition.y + FogAbove);
        _runtimeMaterial->SetColor(Fog().Color, sky);
    }
}

} // namespace CodeBase::Logic::Track
