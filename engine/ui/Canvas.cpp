/*
 * Turns the UI objects below a canvas into one mesh with draw batches and keeps it current from
 * frame to frame. UpdateCanvas fits a root overlay canvas to the screen, gathers nodes again when
 * the hierarchy changed, runs layout if asked, and rebuilds the mesh when geometry or poses
 * changed. Setters only raise dirty flags for that update to act on. Collect stores parents before
 * children, and BuildMesh relies on this for clips, group alpha and painting order. Vertices are
 * kept in the root canvas's local space, so CollectDraws gives each batch the root's matrix.
 */
#include "engine/ui/Canvas.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Contents: the UI shader; settings; per-frame update (walk, layout, change
// detection); mesh building with clipping; drawing.

namespace {

// The attribute locations must match the slots the mesh is bound to; slot 1 is not read. Colour
// and texture coordinates pass through unchanged to be interpolated.
constexpr const char* UiVertexProgram = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main()
{
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* UiFragmentProgram = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main()
{
    fragColor = texture(_MainTex, vUv) * vColor * _Color;
}
)";

// Vertex colour x texture x "_Color", alpha blended, never culled (mirrored
// UI still shows) and never writing depth.
const std::shared_ptr<Shader>& UiShader()
{
    // Built on the first call and shared by all later ones, so materials of different canvases use
    // the same shader object.
    static const std::shared_ptr<Shader> shader = [] {
        MaterialPropertyBlock defaults;
        // White leaves the product in the fragment program unchanged for materials that set no
        // colour of their own.
        defaults.SetColor("_Color", Color::White());
        const ShaderRenderState state{BlendMode::Alpha, false, CullMode::Off, RenderQueue::Overlay};
        return std::make_shared<Shader>("Skyport/UI", UiVertexProgram, UiFragmentProgram, state, defaults);
    }();
    return shader;
}

// A triangle corner with everything that has to be interpolated when clipping cuts an edge.
struct ClipVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

// Cuts position, colour and texture coordinates at the same t, so a clipped triangle shows the
// same gradient and the same part of the texture as the whole one would.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t)
{
    return ClipVertex{Vector3::LerpUnclamped(a.position, b.position, t), Color::LerpUnclamped(a.color, b.color, t),
        Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// Sutherland-Hodgman against the four sides of an axis-aligned rectangle.
void ClipPolygon(std::vector<ClipVertex>& polygon, const Rect& rect)
{
    // Each pass reads the result of the pass before and writes polygon anew; the swap lets both
    // buffers be reused. A triangle can gain one corner per side, so at most seven come out, and
    // none if nothing is left.
    std::vector<ClipVertex> input;
    for (int side = 0; side < 4 && !polygon.empty(); ++side) {
        input.swap(polygon);
        polygon.clear();
        // The bounds are inclusive, so a corner lying exactly on a side is kept without a cut.
        const auto inside = [&](const ClipVertex& v) {
            switch (side) {
            case 0: return v.position.x >= rect.XMin();
            case 1: return v.position.x <= rect.XMax();
            case 2: return v.position.y >= rect.YMin();
            default: return v.position.y <= rect.YMax();
            }
        };
        // Only called when one end is inside and the other outside, so the two differ on this axis
        // and the divisor is not zero. With XMin 10, a at x = 4 and b at x = 14, t is 6 / 10 =
        // 0.6, which lands on x = 10.
        const auto cross = [&](const ClipVertex& a, const ClipVertex& b) {
            float t = 0.0f;
            switch (side) {
            case 0: t = (rect.XMin() - a.position.x) / (b.position.x - a.position.x); break;
            case 1: t = (rect.XMax() - a.position.x) / (b.position.x - a.position.x); break;
            case 2: t = (rect.YMin() - a.position.y) / (b.position.y - a.position.y); break;
            default: t = (rect.YMax() - a.position.y) / (b.position.y - a.position.y); break;
            }
            return Lerp(a, b, t);
        };
        for (std::size_t i = 0; i < input.size(); ++i) {
            const ClipVertex& current = input[i];
            // The corner before the first is the last, which closes the polygon. Adding the size
            // before taking 1 away keeps the unsigned index from wrapping at i = 0.
            const ClipVertex& previous = input[(i + input.size() - 1) % input.size()];
            const bool currentIn = inside(current), previousIn = inside(previous);
            if (currentIn) {
                // An edge coming in adds the cut first and then its corner, one going out adds
                // only the cut; this keeps the corners in order around the outline.
                if (!previousIn)
                    polygon.push_back(cross(previous, current));
                polygon.push_back(current);
            } else if (previousIn) {
                polygon.push_back(cross(previous, current));
            }
        }
    }
}

} // namespace

// --- settings -------------------------------------------------------------------------

void Canvas::Awake()
{
    // FitToScreen uses the RectTransform without a null check, so the object must have one from
    // the start.
    if (GetObject()->GetComponent<RectTransform>() == nullptr)
        GetObject()->AddComponent<RectTransform>();
    _mesh = std::make_shared<Engine::Mesh>("Canvas");
    // All graphics of the canvas share one mesh, which can need more vertices than 16-bit indices
    // can address.
    _mesh->SetIndexFormat(IndexFormat::UInt32);
    UiSystem::Of(GetWorld());
}

UiSystem* Canvas::System() const
{
    // Callers allow for null; without a system, the reference resolution stands in for the screen
    // size.
    return GetWorld().GetSubsystem<UiSystem>();
}

void Canvas::OnRendererEnable()
{
    if (UiSystem* system = System())
        system->Register(*this);
    // UpdateCanvas does nothing while the canvas is disabled, so changes made meanwhile are caught
    // up by doing everything again.
    _structureDirty = _layoutDirty = _geometryDirty = true;
    NotifyParent();
}

void Canvas::OnRendererDisable()
{
    if (UiSystem* system = System())
        system->Unregister(*this);
    NotifyParent();
}

// Switching a canvas component on or off changes neither the objects nor their child counts, so
// the signature compared by the canvas above would not show it.
void Canvas::NotifyParent()
{
    // A nested canvas coming or going changes what the canvas above draws.
    if (const Transform* parent = GetTransform().Parent())
        if (Canvas* above = parent->GetObject().GetComponentInParent<Canvas>(true))
            above->SetStructureDirty();
}

void Canvas::SetRenderMode(RenderMode mode)
{
    _renderMode = mode;
    SetLayoutDirty();
}

void Canvas::SetReferenceResolution(Vector2 resolution)
{
    // At least 1 each way, because ScaleFactor divides by both and takes the logarithm of the
    // result.
    _referenceResolution = Vector2{std::max(1.0f, resolution.x), std::max(1.0f, resolution.y)};
    SetLayoutDirty();
}

void Canvas::SetMatchWidthOrHeight(float match)
{
    // 0 scales by width alone, 1 by height alone; values between blend the two in ScaleFactor.
    _match = Mathf::Clamp01(match);
    SetLayoutDirty();
}

// Takes effect only where the root canvas is not a screen overlay, see PixelsPerUnit. The next
// update compares the density with the last one and passes a new value on to the graphics.
void Canvas::SetDynamicPixelsPerUnit(float value)
{
    _dynamicPixelsPerUnit = std::max(0.01f, value);
    _geometryDirty = true;
}

void Canvas::SetOverrideSorting(bool value)
{
    // No dirty flag is needed: the sorting order is worked out anew whenever draws are collected
    // and is not part of the mesh.
    _overrideSorting = value;
}

bool Canvas::IsRootCanvas() const
{
    // The search begins at the parent, so this canvas cannot find itself.
    const Transform* parent = GetTransform().Parent();
    return parent == nullptr || parent->GetObject().GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::RootCanvas()
{
    // Shares the walk of the const overload; the cast only gives back the non-const access the
    // caller already had.
    return const_cast<Canvas*>(static_cast<const Canvas*>(this)->RootCanvas());
}

const Canvas* Canvas::RootCanvas() const
{
    const Canvas* root = this;
    // Goes all the way up instead of stopping at the first canvas, so with A above B above this
    // one the answer is A.
    for (const Transform* node = GetTransform().Parent(); node; node = node->Parent())
        if (const Canvas* canvas = node->GetObject().GetComponent<Canvas>())
            root = canvas;
    return root;
}

int Canvas::EffectiveSortingOrder() const
{
    // A nested canvas sorts with its root unless it asks for an order of its own.
    if (IsRootCanvas() || _overrideSorting)
        return SortingOrder();
    return RootCanvas()->SortingOrder();
}

float Canvas::ScaleFactor() const
{
    const Canvas* root = RootCanvas();
    if (root->_renderMode != RenderMode::ScreenSpaceOverlay)
        return 1.0f;
    const UiSystem* system = System();
    const Vector2 screen = system ? system->ScreenSize() : root->_referenceResolution;
    // Blending the logarithms makes doubling and halving cancel out. A screen twice as wide as the
    // reference and equally high gives 1 and 0; with match 0.5 the blend is 0.5 and the scale
    // 2^0.5, about 1.41. Twice as wide and half as high gives exactly 1.
    const float logWidth = std::log2(screen.x / root->_referenceResolution.x);
    const float logHeight = std::log2(screen.y / root->_referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, root->_match));
}

float Canvas::PixelsPerUnit() const
{
    const Canvas* root = RootCanvas();
    // On an overlay canvas one unit covers ScaleFactor pixels. For the other modes the scale is
    // always 1, so the density set on the root is used instead.
    return root->_renderMode == RenderMode::ScreenSpaceOverlay ? ScaleFactor() : root->_dynamicPixelsPerUnit;
}

Vector2 Canvas::Size() const
{
    const auto* rect = GetObject()->GetComponent<RectTransform>();
    return rect ? rect->Size() : Vector2{};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const
{
    // At scale 2 the screen point (200, 100) is (100, 50) on the canvas; where the root is no
    // overlay the point comes back unchanged.
    return screenPoint / ScaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const
{
    return canvasPoint * ScaleFactor();
}

// --- per-frame update ----------------------------------------------------------------

void Canvas::SetLayoutDirty()
{
    // Rectangles changed by the layout run itself must not ask for another run. They still move
    // vertices, so the geometry flag is set either way.
    if (!_inLayout)
        _layoutDirty = true;
    _geometryDirty = true;
}

void Canvas::FitToScreen()
{
    // Nested canvases are placed by their parents and world canvases by the scene; only a root
    // overlay follows the screen. Each value below is written only when it differs, so a frame
    // without changes writes nothing to the transform.
    if (!IsRootCanvas() || _renderMode != RenderMode::ScreenSpaceOverlay)
        return;
    if (GetObject()->Layer() != UiSystem::UiLayer)
        GetObject()->SetLayer(UiSystem::UiLayer);
    const UiSystem* system = System();
    const Vector2 screen = system ? system->ScreenSize() : _referenceResolution;
    const float scale = ScaleFactor();
    Transform& transform = GetTransform();
    const Vector3 wantedScale{scale, scale, 1.0f};
    if (!(transform.LocalScale() == wantedScale))
        transform.SetLocalScale(wantedScale);
    if (!(transform.LocalRotation() == Quaternion::Identity()))
        transform.SetLocalRotation(Quaternion::Identity());
    auto* rect = GetObject()->GetComponent<RectTransform>();
    // Size times scale gives the screen again: 3840 x 2160 at scale 2 makes a canvas of 1920 x
    // 1080 units.
    const Vector2 size = screen / scale;
    if (!(rect->AnchorMin() == Vector2::Zero()) || !(rect->AnchorMax() == Vector2::Zero()))
        rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
    if (!(rect->Pivot() == Vector2{0.5f, 0.5f}))
        rect->SetPivot(Vector2{0.5f, 0.5f});
    if (!(rect->SizeDelta() == size))
        rect->SetSizeDelta(size);
    // The pivot is in the middle, so it belongs at half the screen, (960, 540) for 1920 x 1080;
    // the canvas then spans the screen from 0 to its full size.
    const Vector2 centre = screen * 0.5f;
    if (!(rect->AnchoredPosition() == centre))
        rect->SetAnchoredPosition(centre);
}

void Canvas::SetStructureDirty()
{
    _structureDirty = true;
    SetLayoutDirty();
}

// Lists the active objects depth first, each with its child count. The count tells trees apart
// whose objects come in the same order: A holding B and C gives 2, 0, 0, while A holding B holding
// C gives 1, 1, 0. Components are not part of it, so changes to them need SetStructureDirty.
void Canvas::Sign(const Object& object)
{
    if (!object.ActiveInHierarchy() || object.IsDestroyed())
        return;
    const auto& children = object.GetTransform().Children();
    _signature.emplace_back(object.GetHandle(), children.size());
    for (const Transform* child : children)
        Sign(child->GetObject());
}

// The indices clip and parent refer to entries already stored in _clips and _nodes, or are -1 for
// none.
void Canvas::Collect(Object& object, int clip, int parent)
{
    if (!object.ActiveInHierarchy() || object.IsDestroyed())
        return;
    Node node;
    node.object = &object;
    node.clip = clip;
    node.parent = parent;
    bool mask = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (component->IsDestroyed())
            continue;
        if (auto* rect = dynamic_cast<RectTransform*>(component)) {
            node.rect = rect;
        } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            // Only the first enabled graphic of an object counts, and likewise the first enabled
            // group below.
            if (node.graphic == nullptr && graphic->Enabled())
                node.graphic = graphic;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
            if (node.group == nullptr && group->Enabled())
                node.group = group;
        } else if (auto* rectMask = dynamic_cast<RectMask*>(component)) {
            mask = mask || rectMask->Enabled();
        } else if (auto* nested = dynamic_cast<Canvas*>(component)) {
            // The canvas being collected meets its own component here and must go on. For a nested
            // one, returning before the node is stored leaves out its object and everything under
            // it.
            if (&object != GetObject() && nested->Enabled())
                return; // it draws its own subtree
        }
    }
    int childClip = clip;
    if (mask && node.rect) {
        // The new clip applies to the children only: the node keeps the clip it was given, so a
        // graphic beside the mask is not cut by that mask.
        _clips.push_back(Clip{node.rect, clip});
        childClip = static_cast<int>(_clips.size()) - 1;
    }
    // Stored before the children are visited, so a parent's index is always lower than those of
    // its children.
    _nodes.push_back(node);
    const int index = static_cast<int>(_nodes.size()) - 1;
    for (Transform* child : object.GetTransform().Children())
        Collect(child->GetObject(), childClip, index);
}

void Canvas::RunLayout()
{
    UiSystem* system = System();
    if (system)
        system->BeginLayout();
    _inLayout = true;
    if (auto* rect = GetObject()->GetComponent<RectTransform>())
        LayoutRebuilder::Rebuild(*rect);
    _inLayout = false;
    if (system)
        system->EndLayout();
    // Cleared only after the rebuild, so requests raised up to that point count as served.
    _layoutDirty = false;
    ++_layoutCount;
}

void Canvas::UpdateCanvas()
{
    if (GetObject() == nullptr || !IsActiveAndEnabled())
        return;
    // Comes before layout so that the children are arranged within the new canvas size.
    FitToScreen();

    // Last frame's signature becomes the previous one, and the older buffer is emptied and filled
    // again.
    _signature.swap(_previousSignature);
    _signature.clear();
    Sign(*GetObject());
    const float pixelsPerUnit = PixelsPerUnit();
    if (_structureDirty || _signature != _previousSignature) {
        // Objects came, went or moved in the hierarchy: gather the components
        // again, and rectangles may hang from new parents.
        _structureDirty = false;
        _nodes.clear();
        _clips.clear();
        Collect(*GetObject(), -1, -1);
        for (const Node& node : _nodes) {
            if (node.rect)
                node.rect->Refresh();
            // Newly gathered graphics may not know the density yet, and the block further down
            // passes it on only when the number itself changes.
            if (node.graphic)
                node.graphic->SetCanvasPixelsPerUnit(pixelsPerUnit);
        }
        _layoutDirty = true;
        _geometryDirty = true;
        if (UiSystem* system = System())
            system->InteractionChanged(); // groups above a widget may be others now
    }
    if (pixelsPerUnit != _lastPixelsPerUnit) {
        _lastPixelsPerUnit = pixelsPerUnit;
        _geometryDirty = true;
        for (const Node& node : _nodes) {
            if (node.graphic) {
                node.graphic->SetCanvasPixelsPerUnit(pixelsPerUnit);
                node.graphic->SetVerticesDirty();
            }
        }
    }
    for (const Node& node : _nodes) {
        if (node.graphic) {
            // Comes before the question below, so that whatever it marks is noticed in this same
            // update.
            node.graphic->CheckStale();
            if (node.graphic->GeometryChanged())
                _geometryDirty = true;
        }
    }
    // Runs before the poses are compared, so rectangles moved by layout reach the mesh in this
    // frame and not the next.
    if (_layoutDirty)
        RunLayout();

    bool moved = _stamps.size() != _nodes.size();
    _stamps.resize(_nodes.size());
    // Goes through all nodes even after finding a moved one; a stamp left old would cause another
    // rebuild in the next frame.
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const std::uint64_t stamp = _nodes[i].object->GetTransform().PoseStamp();
        if (stamp != _stamps[i]) {
            _stamps[i] = stamp;
            moved = true;
        }
    }
    if (moved || _geometryDirty)
        BuildMesh();
}

void Canvas::ForceUpdate()
{
    // Layout and mesh are redone even if nothing was marked as changed, but a disabled canvas
    // still does nothing.
    _layoutDirty = true;
    _geometryDirty = true;
    UpdateCanvas();
}

// --- mesh ------------------------------------------------------------------------------

MaterialPtr Canvas::MaterialFor(const MaterialPtr& custom, const TexturePtr& texture)
{
    // Without a texture to set, the custom material can be used directly and needs no copy.
    if (custom && !texture)
        return custom;
    const auto key = std::make_pair(custom.get(), texture.get());
    if (auto it = _materials.find(key); it != _materials.end()) {
        const auto& [sources, material] = it->second;
        // The key holds bare addresses, and a new object may get the address of one that was
        // freed. The weak pointers show whether the entry still means the same two objects; if
        // not, it is dropped and made again.
        if (sources.first.lock() == custom && sources.second.lock() == texture)
            return material;
        _materials.erase(it);
    }
    // Keeps the cache from growing with textures that are gone. An entry made without a texture
    // counts as expired too and is simply made again when needed; batches hold their own reference
    // to its material.
    if (_materials.size() > 256)
        std::erase_if(_materials, [](const auto& entry) { return entry.second.first.second.expired(); });
    // Setting the texture on a copy leaves the custom material as its owner made it.
    auto material = custom ? std::make_shared<Material>(*custom) : std::make_shared<Material>(UiShader(), "UI");
    if (texture)
        material->SetMainTexture(texture);
    // Equal pairs get the same material pointer from now on, which is what BuildMesh compares to
    // join batches.
    _materials[key]
        = std::make_pair(std::make_pair(std::weak_ptr<Material>(custom), std::weak_ptr<Texture>(texture)), material);
    return material;
}

void Canvas::BuildMesh()
{
    // Cleared before the work starts, so a change reported while the mesh is being built still
    // counts for the next update.
    _geometryDirty = false;
    ++_rebuildCount;
    _batches.clear();
    _drawn.clear();

    // Nested canvases use the root's space as well, where clip rectangles and vertices can be
    // compared directly.
    const Matrix4x4 toRoot = RootCanvas()->GetTransform().WorldToLocalMatrix();
    std::vector<Rect> clipRects(_clips.size());
    // A parent clip comes earlier in the list and is already cut by its own parents, so one
    // intersection covers the whole chain: 50 to 150 within 0 to 100 leaves 50 to 100. A rotated
    // mask clips to the upright box around its corners.
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        const auto corners = _clips[i].mask->GetWorldCorners();
        float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
        for (const Vector3& corner : corners) {
            const Vector3 p = toRoot.MultiplyPoint3x4(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        clipRects[i] = Rect::MinMax(x0, y0, x1, y1);
        if (_clips[i].parent >= 0)
            clipRects[i] = Rect::Intersect(clipRects[i], clipRects[static_cast<std::size_t>(_clips[i].parent)]);
    }

    // A world whose frames nobody draws (a headless run) needs the graphics'
    // order and clips for the pointer, but no triangles: text is not laid out
    // into glyphs and no vertex is made.
    const auto drawnOf = [&](const Node& node) {
        DrawnGraphic drawn;
        drawn.graphic = MakeHandle(node.graphic);
        if (node.clip >= 0) {
            drawn.clipped = true;
            drawn.clip = clipRects[static_cast<std::size_t>(node.clip)];
        }
        return drawn;
    };
    const RenderSystem* render = GetWorld().GetSubsystem<RenderSystem>();
    if (render != nullptr && !render->Backend().WantsDraws()) {
        for (const Node& node : _nodes) {
            if (node.graphic == nullptr)
                continue;
            _drawn.push_back(drawnOf(node));
            // A flag left standing would make every later update build again.
            node.graphic->ClearGeometryChanged();
        }
        if (!_mesh->vertices.empty())
            _mesh->Clear();
        return;
    }

    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    // The last mesh is a good guess for the size of the next one and saves most reallocations.
    positions.reserve(_mesh->vertices.size());
    colors.reserve(_mesh->vertices.size());
    uvs.reserve(_mesh->vertices.size());
    std::vector<ClipVertex> polygon;

    // Group alpha per node, parents first (nodes are in depth-first order).
    // Groups above the canvas count too.
    const Transform* above = GetTransform().Parent();
    const float outside = above ? CanvasGroup::EffectiveAlpha(above->GetObject()) : 1.0f;
    std::vector<float> alphas(_nodes.size(), 1.0f);
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        // The parent's alpha is ready because its index is lower. A group of 0.5 inside one of 0.8
        // gives 0.4, or 0.5 if it ignores its parents.
        const float inherited = node.parent >= 0 ? alphas[static_cast<std::size_t>(node.parent)] : outside;
        alphas[i] = node.group == nullptr ? inherited
                                          : node.group->Alpha() * (node.group->IgnoreParentGroups() ? 1.0f : inherited);
    }

    const auto append = [&](const ClipVertex& v) {
        positions.push_back(v.position);
        colors.push_back(v.color);
        uvs.push_back(v.uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    };

    for (std::size_t n = 0; n < _nodes.size(); ++n) {
        const Node& node = _nodes[n];
        Graphic* graphic = node.graphic;
        if (graphic == nullptr)
            continue;
        const DrawnGraphic drawn = drawnOf(node);
        // Recorded before the checks that skip drawing, so a graphic with no triangles or no alpha
        // keeps its place in the list.
        _drawn.push_back(drawn);

        const UiMesh& local = graphic->Mesh();
        // Comes after Mesh has been fetched, so a flag raised while the graphic fills its mesh
        // does not cause another rebuild.
        graphic->ClearGeometryChanged();
        if (local.Empty())
            continue;
        Color multiplier = graphic->Tint();
        multiplier.a *= alphas[n];
        if (multiplier.a <= 0.0f)
            continue;
        if (drawn.clipped && (drawn.clip.width <= 0.0f || drawn.clip.height <= 0.0f))
            continue;
        const Matrix4x4 matrix = toRoot * graphic->GetTransform().LocalToWorldMatrix();
        // The graphic's own indices count from 0; this offset turns them into indices of the
        // shared arrays.
        const std::uint32_t base = static_cast<std::uint32_t>(positions.size());
        bool allInside = true;
        for (const UiVertex& v : local.Vertices()) {
            const Vector3 p = matrix.MultiplyPoint3x4(v.position);
            positions.push_back(p);
            colors.push_back(v.color * multiplier);
            uvs.push_back(v.uv);
            if (drawn.clipped
                && !(p.x >= drawn.clip.XMin() && p.x <= drawn.clip.XMax() && p.y >= drawn.clip.YMin()
                    && p.y <= drawn.clip.YMax()))
                allInside = false;
        }
        const auto& sourceIndices = local.Indices();
        const std::size_t indicesBefore = indices.size();
        for (const UiMesh::Range& range : local.Ranges()) {
            const MaterialPtr material = MaterialFor(range.material, range.texture);
            const auto first = static_cast<std::uint32_t>(indices.size());
            // Indices are read three at a time, so a range must hold whole triangles.
            for (std::uint32_t k = range.firstIndex; k < range.firstIndex + range.indexCount; k += 3) {
                const std::uint32_t a = base + sourceIndices[k], b = base + sourceIndices[k + 1],
                                    c = base + sourceIndices[k + 2];
                // With every vertex of the graphic inside its clip, or no clip at all, the
                // triangles need no tests of their own.
                if (allInside) {
                    indices.insert(indices.end(), {a, b, c});
                    continue;
                }
                const Rect& clip = drawn.clip;
                const float xs[3] = {positions[a].x, positions[b].x, positions[c].x};
                const float ys[3] = {positions[a].y, positions[b].y, positions[c].y};
                const float minX = std::min({xs[0], xs[1], xs[2]}), maxX = std::max({xs[0], xs[1], xs[2]});
                const float minY = std::min({ys[0], ys[1], ys[2]}), maxY = std::max({ys[0], ys[1], ys[2]});
                // Touching a side from outside counts as outside as well, because no area would be
                // left to draw.
                if (maxX <= clip.XMin() || minX >= clip.XMax() || maxY <= clip.YMin() || minY >= clip.YMax())
                    continue; // wholly outside
                if (minX >= clip.XMin() && maxX <= clip.XMax() && minY >= clip.YMin() && maxY <= clip.YMax()) {
                    indices.insert(indices.end(), {a, b, c});
                    continue;
                }
                // Only triangles crossing a side get here. The corners are copied because the cut
                // ones are appended as new vertices; the shared originals stay for neighbouring
                // triangles.
                polygon.clear();
                for (std::uint32_t v : {a, b, c})
                    polygon.push_back(ClipVertex{positions[v], colors[v], uvs[v]});
                ClipPolygon(polygon, clip);
                if (polygon.size() < 3)
                    continue;
                // The clipped outline is convex, so a fan from its first corner fills it: five
                // corners give the triangles 0 1 2, 0 2 3 and 0 3 4.
                const std::uint32_t fan = append(polygon[0]);
                std::uint32_t previous = append(polygon[1]);
                for (std::size_t p = 2; p < polygon.size(); ++p) {
                    const std::uint32_t next = append(polygon[p]);
                    indices.insert(indices.end(), {fan, previous, next});
                    previous = next;
                }
            }
            const auto count = static_cast<std::uint32_t>(indices.size()) - first;
            if (count == 0)
                continue;
            // Only the last batch can be extended. Joining an earlier one with the same material
            // would paint this graphic beneath those in between.
            if (!_batches.empty() && _batches.back().material == material
                && _batches.back().firstIndex + _batches.back().indexCount == first)
                _batches.back().indexCount += count;
            else
                _batches.push_back(Batch{material, first, count});
        }
        if (indices.size() == indicesBefore) { // wholly clipped away: drop its vertices again
            // No index refers to these vertices, and they are still at the end of the arrays, so
            // cutting back to base removes just them.
            positions.resize(base);
            colors.resize(base);
            uvs.resize(base);
        }
    }

    _mesh->Clear();
    _mesh->SetVertices(std::move(positions));
    _mesh->SetColors(std::move(colors));
    _mesh->SetUVs(0, std::move(uvs));
    _mesh->SetTriangles(std::move(indices));
}

// --- drawing ----------------------------------------------------------------------------

bool Canvas::WorldBounds(Bounds& bounds) const
{
    (void)bounds;
    return false; // a canvas is never culled; screen canvases are always in view
}

void Canvas::CollectDraws(const RenderContext& context, DrawList& out)
{
    const Canvas* root = RootCanvas();
    const bool overlay = root->_renderMode == RenderMode::ScreenSpaceOverlay;
    const UiSystem* system = System();
    const Camera* overlayCamera = system ? system->OverlayCamera() : nullptr;
    // Overlay canvases are drawn for the overlay camera only, and the others for every camera but
    // that one. The null check keeps a missing camera from matching a missing overlay camera.
    if (overlay != (context.camera != nullptr && context.camera == overlayCamera))
        return;
    // Catches changes made after this frame's update, so they are not drawn a frame late.
    if (_layoutDirty || _geometryDirty)
        UpdateCanvas();
    if (_batches.empty())
        return;
    const Matrix4x4 model = root->GetTransform().LocalToWorldMatrix();
    // Measured to the root, so nested canvases get the same distance as the canvas they belong to
    // and distance cannot reorder them.
    const float distance = overlay ? 0.0f : (root->GetTransform().Position() - context.cameraPosition).Magnitude();
    const int queue = overlay ? RenderQueue::Overlay : RenderQueue::Transparent;
    // The items share one mesh and differ in index range and material; they are added in painting
    // order.
    for (const Batch& batch : _batches) {
        DrawItem item;
        item.call.mesh = _mesh;
        item.call.subMesh = 0;
        item.call.firstIndex = batch.firstIndex;
        item.call.indexCount = batch.indexCount;
        item.call.material = batch.material;
        item.call.model = model;
        item.queue = queue;
        item.sortingOrder = EffectiveSortingOrder();
        item.distance = distance;
        out.push_back(std::move(item));
    }
}

} // namespace Engine
