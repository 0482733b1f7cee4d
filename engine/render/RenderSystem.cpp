#include "engine/render/RenderSystem.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

template <typename T> void AddOnce(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <typename T> void RemoveItem(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

// Whether a box seen from `eye` stands less than `minShare` of the view's
// height tall (its bounding sphere's diameter against the view at that
// distance). A camera inside the sphere always sees it.
bool TooSmallToSee(const Camera& camera, const Vector3& eye, const Bounds& bounds, float minShare)
{
    if (minShare <= 0.0f)
        return false;
    const float radius = bounds.extents.Magnitude();
    float viewHeight = 2.0f * camera.OrthographicSize();
    if (!camera.Orthographic()) {
        const float distance = (bounds.center - eye).Magnitude();
        if (distance <= radius)
            return false;
        viewHeight = 2.0f * distance * std::tan(0.5f * camera.FieldOfView() * Mathf::Deg2Rad);
    }
    return 2.0f * radius < minShare * viewHeight;
}

} // namespace

RenderSystem& RenderSystem::Install(World& world, std::unique_ptr<IRenderer> backend)
{
    RenderSystem& system = world.AddSubsystem(std::make_unique<RenderSystem>(world, std::move(backend)));
    for (Renderer* renderer : world.FindObjectsOfType<Renderer>())
        if (renderer->IsActiveAndEnabled())
            system.Register(*renderer);
    for (Camera* camera : world.FindObjectsOfType<Camera>())
        if (camera->IsActiveAndEnabled())
            system.Register(*camera);
    for (Light* light : world.FindObjectsOfType<Light>())
        if (light->IsActiveAndEnabled())
            system.Register(*light);
    return system;
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<IRenderer> backend)
    : _world(world)
    , _backend(std::move(backend))
{
    if (!_backend)
        throw std::invalid_argument("RenderSystem needs a backend");
}

RenderSystem::~RenderSystem() = default;

// Renderers come and go by the thousand when a track is built: membership is a
// set, and removal searches from the back, where recently added ones sit. The
// list's order follows the enable calls, so a frame draws the same every run.
void RenderSystem::Register(Renderer& renderer)
{
    if (_registered.insert(&renderer).second)
        _renderers.push_back(&renderer);
}
void RenderSystem::Unregister(Renderer& renderer)
{
    if (_registered.erase(&renderer) == 0)
        return;
    auto it = std::find(_renderers.rbegin(), _renderers.rend(), &renderer);
    if (it != _renderers.rend())
        _renderers.erase(std::next(it).base());
}
void RenderSystem::Register(Camera& camera)
{
    AddOnce(_cameras, &camera);
}
void RenderSystem::Unregister(Camera& camera)
{
    RemoveItem(_cameras, &camera);
}
void RenderSystem::Register(Light& light)
{
    AddOnce(_lights, &light);
}
void RenderSystem::Unregister(Light& light)
{
    RemoveItem(_lights, &light);
}

void RenderSystem::OnComponentDestroyed(Component& component)
{
    if (auto* renderer = dynamic_cast<Renderer*>(&component))
        Unregister(*renderer);
    else if (auto* camera = dynamic_cast<Camera*>(&component))
        Unregister(*camera);
    else if (auto* light = dynamic_cast<Light*>(&component))
        Unregister(*light);
}

Camera* RenderSystem::MainCamera() const
{
    Camera* first = nullptr;
    for (Camera* camera : _cameras) {
        if (!camera->IsActiveAndEnabled())
            continue;
        if (camera->CompareTag("MainCamera"))
            return camera;
        if (first == nullptr)
            first = camera;
    }
    return first;
}

int RenderSystem::AddBeforeCull(BeforeCullCallback callback)
{
    const int token = _nextBeforeCullToken++;
    _beforeCull.emplace_back(token, std::move(callback));
    return token;
}

void RenderSystem::RemoveBeforeCull(int token)
{
    // Cleared, not erased: a callback may remove itself or another one while
    // the list is being walked. Empty entries are swept before the next walk.
    for (auto& [id, callback] : _beforeCull)
        if (id == token)
            callback = nullptr;
}

RenderLighting RenderSystem::CurrentLighting() const
{
    RenderLighting lighting = _settings.fallbackLight;
    for (Light* light : _lights) {
        if (!light->IsActiveAndEnabled())
            continue;
        lighting.direction = light->GetTransform().Forward();
        lighting.color = light->GetColor();
        lighting.intensity = light->Intensity();
        break;
    }
    lighting.ambient = _settings.ambientLight;
    return lighting;
}

void RenderSystem::Render()
{
    _backend->BeginFrame();
    _merger.BeginFrame();
    // Nobody sees this backend's frames: no view, no culling callbacks, no
    // draws. Everything the game reads back (layout, camera rigs, particles)
    // runs in the frame's update steps, not here, so the game plays alike.
    if (!_backend->WantsDraws()) {
        _backend->EndFrame();
        return;
    }
    const RenderLighting lighting = CurrentLighting();
    std::vector<Camera*> cameras;
    for (Camera* camera : _cameras)
        if (camera->IsActiveAndEnabled())
            cameras.push_back(camera);
    std::stable_sort(
        cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    if (cameras.empty()) {
        RenderView empty;
        empty.background = Color{0.0f, 0.0f, 0.0f, 1.0f};
        empty.lighting = lighting;
        _backend->BeginView(empty);
    }
    for (Camera* camera : cameras)
        DrawCamera(*camera, lighting);
    _backend->EndFrame();
}

void RenderSystem::DrawCamera(Camera& camera, const RenderLighting& lighting)
{
    const float aspect = static_cast<float>(_backend->Width()) / static_cast<float>(_backend->Height());
    const Transform& transform = camera.GetTransform();

    RenderContext context;
    context.camera = &camera;
    context.cameraPosition = transform.Position();
    context.cameraRotation = transform.Rotation();
    context.view = camera.WorldToCameraMatrix();
    const Matrix4x4 projection = camera.ProjectionMatrix(aspect);
    context.viewProjection = projection * context.view;
    context.time = static_cast<float>(_world.GetTime().time);
    context.aspect = aspect;

    RenderView view;
    view.view = context.view;
    view.projection = projection;
    view.cameraPosition = context.cameraPosition;
    view.clearColor = camera.ClearFlags() == CameraClearFlags::SolidColor;
    view.clearDepth = camera.ClearFlags() != CameraClearFlags::Nothing;
    view.background = camera.BackgroundColor();
    view.lighting = lighting;
    view.time = context.time;
    _backend->BeginView(view);

    std::erase_if(_beforeCull, [](const auto& entry) { return !entry.second; });
    for (std::size_t i = 0, count = _beforeCull.size(); i < count; ++i) {
        // A copy: the callback may add callbacks, which moves the list.
        if (BeforeCullCallback callback = _beforeCull[i].second)
            callback(camera, context);
    }

    _opaque.clear();
    _transparent.clear();
    DrawList& collected = _collected;
    collected.clear();
    const std::uint32_t mask = camera.CullingMask();
    for (Renderer* renderer : _renderers) {
        if (!renderer->IsActiveAndEnabled())
            continue;
        const int layer = renderer->GetObject()->Layer();
        if ((mask & (1u << layer)) == 0)
            continue;
        Bounds bounds;
        if (renderer->WorldBounds(bounds)
            && (!context.Visible(bounds)
                || TooSmallToSee(camera, context.cameraPosition, bounds, renderer->MinScreenHeight())))
            continue;
        renderer->CollectDraws(context, collected);
    }
    for (DrawItem& item : collected)
        (item.queue >= 2500 ? _transparent : _opaque).push_back(std::move(item));

    // Stable sorts keep equal keys in registration order, so a frame is drawn
    // the same way every run.
    const bool nearToFar = _settings.sortOpaqueNearToFar;
    std::stable_sort(_opaque.begin(), _opaque.end(), [nearToFar](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        return nearToFar && a.distance < b.distance;
    });
    std::stable_sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    if (_settings.mergeSmallDraws)
        _merger.Merge(_opaque);
    for (const DrawItem& item : _opaque)
        _backend->Draw(item.call);
    for (const DrawItem& item : _transparent)
        _backend->Draw(item.call);
}

} // namespace Engine
