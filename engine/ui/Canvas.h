#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIFwd.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// The root of a piece of UI: it lays out, merges and draws everything below it.
//
// Screen-space canvases cover the window. They are designed for the portrait
// reference resolution (1080 x 1920 units) and scaled to the window: the scale
// factor blends the width ratio and the height ratio (on a log scale) by
// MatchWidthOrHeight, 0 matching width, 1 height. The canvas's rectangle is
// the window in canvas units, so a 540 x 960 window shows a 1080 x 1920 canvas
// at scale 0.5 and a taller 1080 x 2340 phone a 1080 x 2340 canvas (matching
// width). In world space such a canvas sits in screen pixels (origin at the
// window's bottom-left), which is what RectTransform::GetWorldCorners reports.
// Higher SortingOrder draws later (on top) and is hit first by pointer events.
// A screen canvas drives its own Transform (position and scale) and
// RectTransform, so keep it at the top of the scene or under a parent that
// stays at the origin.
//
// World-space canvases are placed by their Transform like any object (labels
// over cars, scaled down to metres) and draw with the scene's transparent
// objects, far to near. They show only; pointer events go to screen canvases.
//
// A canvas under another canvas draws its subtree as a separate batch; with
// OverrideSorting it takes its own SortingOrder (a pop-up over its screen).
//
// Every frame the UI system updates each canvas once (after LateUpdate): the
// layout pass runs when something that affects layout changed, and the mesh
// is rebuilt when any graphic, position, alpha or clip below changed. A
// canvas where nothing changed costs a walk over its objects.
class Canvas final : public Renderer {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);

    // --- scaling of screen canvases ------------------------------------------------
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution); // sides below 1 are raised to 1
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match); // clamped to 0..1
    // Pixels per canvas unit (1 for world canvases).
    float ScaleFactor() const;
    // Glyph bitmaps of world canvases are made at this many pixels per unit.
    float DynamicPixelsPerUnit() const { return _dynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float value);
    // The pixels per unit text is rasterised at: the root's scale factor on
    // screen canvases, DynamicPixelsPerUnit in the world.
    float PixelsPerUnit() const;
    // The canvas rectangle in canvas units.
    Vector2 Size() const;

    // --- nesting and order ------------------------------------------------------------
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const;
    // The order this canvas draws and is hit in (its own, or its root's).
    int EffectiveSortingOrder() const;

    // --- points ---------------------------------------------------------------------
    // Screen pixels (origin bottom-left) to canvas units from the canvas's
    // bottom-left corner, and back (screen canvases).
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    // --- updating ---------------------------------------------------------------------
    void SetLayoutDirty();
    void SetGeometryDirty() { _geometryDirty = true; }
    // Components below came or went: gather them again at the next update.
    void SetStructureDirty();
    // Lays out and rebuilds what needs it (the UI system calls it every frame).
    void UpdateCanvas();
    // Lays out and rebuilds now, needed or not.
    void ForceUpdate();

    // --- what was built (for the pointer router, tests and benchmarks) -------------
    struct DrawnGraphic {
        Handle<Graphic> graphic;
        Rect clip; // root-canvas space; meaningful when clipped
        bool clipped = false;
    };
    // The graphics drawn, in draw order (front-most last).
    const std::vector<DrawnGraphic>& DrawnGraphics() const { return _drawn; }
    int VertexCount() const { return static_cast<int>(_mesh->vertices.size()); }
    // The merged mesh in the root canvas's local space (colours with tints and
    // group alpha applied, clipped).
    const Engine::Mesh& BuiltMesh() const { return *_mesh; }
    int BatchCount() const { return static_cast<int>(_batches.size()); }
    // Layout passes and mesh rebuilds so far.
    std::uint64_t LayoutCount() const { return _layoutCount; }
    std::uint64_t RebuildCount() const { return _rebuildCount; }

    // --- Renderer ---------------------------------------------------------------------
    bool WorldBounds(Bounds& bounds) const override;
    void CollectDraws(const RenderContext& context, DrawList& out) override;
    void Awake() override;

protected:
    void OnRendererEnable() override;
    void OnRendererDisable() override;

private:
    struct Node {
        Object* object = nullptr;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr; // active and enabled, or null
        int clip = -1; // index into _clips of the mask in force
        int parent = -1; // index into _nodes
        CanvasGroup* group = nullptr; // an enabled group on this object
    };
    struct Clip {
        RectTransform* mask = nullptr;
        int parent = -1;
    };
    struct Batch {
        MaterialPtr material;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    UiSystem* System() const;
    void NotifyParent();
    void FitToScreen();
    void Sign(const Object& object);
    void Collect(Object& object, int clip, int parent);
    void RunLayout();
    void BuildMesh();
    MaterialPtr MaterialFor(const MaterialPtr& custom, const TexturePtr& texture);

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 _referenceResolution = DefaultReferenceResolution;
    float _match = 0.0f;
    float _dynamicPixelsPerUnit = 2.0f;
    bool _overrideSorting = false;

    bool _structureDirty = true;
    bool _layoutDirty = true;
    bool _geometryDirty = true;
    bool _inLayout = false;
    float _lastPixelsPerUnit = 0.0f;
    std::uint64_t _layoutCount = 0;
    std::uint64_t _rebuildCount = 0;

    std::vector<Node> _nodes;
    std::vector<Clip> _clips;
    // The live objects below (and their child counts), to spot hierarchy
    // changes without looking at components; the handles keep a freed
    // object's identity from being reused by a new one.
    std::vector<std::pair<Handle<Object>, std::size_t>> _signature;
    std::vector<std::pair<Handle<Object>, std::size_t>> _previousSignature;
    std::vector<std::uint64_t> _stamps;

    std::shared_ptr<Mesh> _mesh;
    std::vector<Batch> _batches;
    std::vector<DrawnGraphic> _drawn;
    std::map<std::pair<const Material*, const Texture*>,
        std::pair<std::pair<std::weak_ptr<Material>, std::weak_ptr<Texture>>, MaterialPtr>>
        _materials;
};

} // namespace Engine
