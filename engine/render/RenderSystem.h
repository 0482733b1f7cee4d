#pragma once

#include "engine/render/DrawMerger.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderFwd.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/SceneFwd.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Engine {

// Scene-wide lighting that is not a component.
struct RenderSettings {
    Color ambientLight{0.42f, 0.45f, 0.5f, 1.0f};
    // Used when no Light component is enabled.
    RenderLighting fallbackLight;
    // Small opaque meshes of one material are merged into one draw a frame
    // (see DrawMerger). Off unless asked for, so a renderer's draw stays its
    // own where draws are looked at one by one.
    bool mergeSmallDraws = false;
    // Opaque draws of one queue and sorting order go near to far, so the
    // depth test turns hidden pixels away before they are shaded, which is
    // most of a frame's work under a software rasteriser. Off unless asked
    // for, like the merge, where draws are looked at in the order they were
    // enabled.
    bool sortOpaqueNearToFar = false;
};

// Draws a World each frame through one backend (GL, or null for --headless).
// Install one per world:
//
//     auto& render = RenderSystem::Install(world, std::make_unique<NullRenderer>());
//
// Every frame (the world's render hook) each enabled camera, by depth, clears
// and draws the enabled renderers of its culling mask that lie in its view:
// opaque queues first (by queue, sorting order, then near to far with
// Settings().sortOpaqueNearToFar), then transparent queues
// (by queue, sorting order, then far to near); equal keys keep the order the
// renderers were enabled in, so every run draws alike (with
// Settings().mergeSmallDraws, small opaque draws of one material are then
// merged; see DrawMerger). The walk is the same whatever the backend, so the
// null and GL backends count the same draws for the same scene. With no camera the frame is cleared to black. A backend that
// wants no draws (IRenderer::WantsDraws) gets only BeginFrame and EndFrame.
class RenderSystem final : public IWorldSubsystem {
public:
    // Adds a render system to the world (picking up cameras, lights and
    // renderers that already exist) and returns it.
    static RenderSystem& Install(World& world, std::unique_ptr<IRenderer> backend);
    RenderSystem(World& world, std::unique_ptr<IRenderer> backend);
    ~RenderSystem() override;

    IRenderer& Backend() { return *_backend; }
    const IRenderer& Backend() const { return *_backend; }
    RenderSettings& Settings() { return _settings; }

    // The main camera (see Camera), or null.
    Camera* MainCamera() const;
    // The cameras that draw: those active and enabled.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    // Draws one frame now (the world's OnRender calls this).
    void Render();

    // Registration, called by the components themselves when enabled / disabled.
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Light& light);
    void Unregister(Light& light);

    // Called for every camera about to draw, after its matrices are known and
    // before its renderers are collected: scenery that culls or sorts on the
    // processor (cloud billboards) rewrites its meshes here. Callbacks may add or
    // remove callbacks; a removed one is not called again, an added one from the
    // next camera on. The token removes it; removing twice does nothing.
    using BeforeCullCallback = std::function<void(Camera&, const RenderContext&)>;
    int AddBeforeCull(BeforeCullCallback callback);
    void RemoveBeforeCull(int token);

    void OnRender() override { Render(); }
    void OnComponentDestroyed(Component& component) override;

private:
    RenderLighting CurrentLighting() const;
    void DrawCamera(Camera& camera, const RenderLighting& lighting);

    World& _world;
    std::unique_ptr<IRenderer> _backend;
    RenderSettings _settings;
    std::vector<Renderer*> _renderers;
    std::unordered_set<Renderer*> _registered;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<std::pair<int, BeforeCullCallback>> _beforeCull;
    int _nextBeforeCullToken = 1;
    DrawList _collected; // kept between frames to reuse their storage
    DrawList _opaque;
    DrawList _transparent;
    DrawMerger _merger;
};

} // namespace Engine
