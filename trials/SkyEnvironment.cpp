/*
 * Ties the cloud layers, grounds, pillars and main camera of the sky scenery together. Initialize
 * prepares them for one track in a fixed order; after that LateUpdate keeps this object at the
 * camera's x and z, and a render callback held between OnEnable and OnDisable culls the clouds.
 * The other components are held through handles that are checked before use, so a missing one is
 * skipped.
 */
#include "trials/SkyEnvironment.h"

#include "engine/render/Camera.h"
#include "engine/render/FrustumPlanes.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "track/RaceTrack.h"
#include "track/SceneryCamera.h"
#include "trials/CloudField.h"
#include "trials/DistantClouds.h"
#include "trials/PillarObstacles.h"
#include "trials/ReliefGround.h"
#include "trials/TrackPathSampling.h"

namespace CodeBase::Logic::Trials {

SkyEnvironment::SkyEnvironment(
    std::vector<CloudField*> clouds, DistantClouds* distantClouds, std::vector<ReliefGround*> grounds,
    PillarAppearance* pillars)
    : _distantClouds(Engine::MakeHandle(distantClouds))
    , _pillars(Engine::MakeHandle(pillars))
{
    for (CloudField* field : clouds)
        _clouds.push_back(Engine::MakeHandle(field));
    for (ReliefGround* ground : grounds)
        _grounds.push_back(Engine::MakeHandle(ground));
}

void SkyEnvironment::Awake()
{
    _mainCamera = Engine::MakeHandle(Track::SceneryCamera::Main(GetWorld()));
}

void SkyEnvironment::OnEnable()
{
    auto* render = GetWorld().GetSubsystem<Engine::RenderSystem>();
    // A token of 0 means not registered, so enabling twice adds no second callback.
    if (render == nullptr || _cullToken != 0)
        return;
    _cullToken = render->AddBeforeCull([this](Engine::Camera& camera, const Engine::RenderContext& context) {
        // Only the main camera sorts the clouds: a mirror or UI camera would
        // leave the layers in its own order for the next main render.
        if (&camera == _mainCamera.Get())
            CullClouds(context.viewProjection, context.cameraPosition);
    });
}

void SkyEnvironment::OnDisable()
{
    if (auto* render = GetWorld().GetSubsystem<Engine::RenderSystem>(); render != nullptr && _cullToken != 0)
        render->RemoveBeforeCull(_cullToken);
    // Cleared even when the render system is gone, so that a later OnEnable can register again.
    _cullToken = 0;
}

void SkyEnvironment::CullClouds(const Engine::Matrix4x4& viewProjection, const Engine::Vector3& position)
{
    const Engine::FrustumPlanes frustum = Engine::CalculateFrustumPlanes(viewProjection);
    for (const auto& field : _clouds)
        if (CloudField* f = field.Get())
            f->Cull(frustum, position);
    if (DistantClouds* distant = _distantClouds.Get())
        distant->Cull(frustum, position);
}

void SkyEnvironment::Initialize(const Track::RaceTrack& track, int, const Track::EnvironmentCars&)
{
    _baseHeight = TrackPathSampling::LowestHeight(track.Path(), HeightStep);
    // Awake may have run before there was a main camera, so look once more.
    if (!_mainCamera.Get())
        _mainCamera = Engine::MakeHandle(Track::SceneryCamera::Main(GetWorld()));
    if (Engine::Camera* camera = _mainCamera.Get()) {
        camera->SetDepthTextureMode(Engine::DepthTextureMode::None);
        camera->SetSceneryViewDistance(ViewDistance);
    }
    // Pillars come before the obstacles are asked for below, because ObstaclesOn reports on what
    // the road parts carry by then.
    if (PillarAppearance* pillars = _pillars.Get())
        pillars->Apply(track);
    // Build replaces the cloud layer, so it has to precede the Avoid call further down.
    if (DistantClouds* distant = _distantClouds.Get())
        distant->Build(track);
    for (const auto& ground : _grounds)
        if (ReliefGround* g = ground.Get())
            g->Build(track);
    PillarAppearance* pillars = _pillars.Get();
    // Without pillars the set is empty, with a count of 0, and the clouds are still given it.
    const PillarObstacles obstacles = pillars ? pillars->ObstaclesOn(track) : PillarObstacles{};
    for (const auto& field : _clouds)
        if (CloudField* f = field.Get())
            f->Avoid(obstacles);
    if (DistantClouds* distant = _distantClouds.Get())
        distant->Avoid(obstacles);
    // Puts the scenery in place at once instead of waiting for the first LateUpdate.
    FollowCamera();
}

void SkyEnvironment::OnDestroy()
{
    // Other scenery sees only as far as the race cameras' lenses.
    if (Engine::Camera* camera = _mainCamera.Get())
        camera->SetSceneryViewDistance(0.0f);
}

void SkyEnvironment::LateUpdate()
{
    FollowCamera();
}

void SkyEnvironment::FollowCamera()
{
    Engine::Camera* camera = _mainCamera.Get();
    if (camera == nullptr)
        return;
    const Engine::Vector3 eye = camera->GetTransform().Position();
    // Only x and z follow the camera: an eye at (10, 40, -20) over a base height of 0 puts the
    // scenery at (10, 0, -20), so a climbing camera does not lift the clouds.
    GetObject()->GetTransform().SetPosition({eye.x, _baseHeight, eye.z});
}

} // namespace CodeBase::Logic::Trials
