/*
 * Turns a sprite, or a plain colour when there is none, into triangles and tells the layout pass
 * what size it prefers. The setters store a value and mark the mesh dirty; PopulateMesh later
 * picks one of three builders: a single quad, a nine-part grid whose corners keep their size, or a
 * partial fill. Fills take their texture coordinates from the full rectangle, so a growing fill
 * uncovers the picture instead of stretching it.
 */
#include "engine/ui/Image.h"

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A sprite with this many pixels per unit shows one pixel per canvas unit; at 200, 64 pixels cover
// 32 units.
constexpr float ReferencePixelsPerUnit = 100.0f;

// The array holds the low u, low v, high u and high v, the order the builders below rely on.
void FullUv(const Sprite* sprite, float uv[4])
{
    if (sprite == nullptr) {
        uv[0] = 0.0f, uv[1] = 0.0f, uv[2] = 1.0f, uv[3] = 1.0f;
        return;
    }
    const Vector4 r = sprite->UvRect();
    uv[0] = r.x, uv[1] = r.y, uv[2] = r.z, uv[3] = r.w;
}

// Interpolates the texture coordinates from where p lies in rect: a quarter of the way across a u
// range of 0.2 to 0.6 gives 0.3. A side of zero length uses the low edge instead of dividing by
// zero.
UiVertex Vertex(const Rect& rect, const float uv[4], Vector2 p, const Color& color)
{
    const float tx = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
    const float ty = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
    return UiVertex{
        Vector3{p.x, p.y, 0.0f}, color, Vector2{uv[0] + (uv[2] - uv[0]) * tx, uv[1] + (uv[3] - uv[1]) * ty}};
}

} // namespace

void Image::SetSprite(SpritePtr sprite)
{
    if (sprite == _sprite)
        return;
    _sprite = std::move(sprite);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetSprite(const SpriteAtlas& atlas, std::string_view name)
{
    // A missing name still reaches SetSprite as null, so the previous picture does not stay on
    // show.
    SpritePtr sprite = atlas.GetSprite(name);
    if (!sprite)
        Log::Warning("UI",
            fmt::format("atlas '{}' has no sprite '{}'; image '{}' shows its colour only", atlas.Name(), name,
                GetObject()->Name()));
    SetBorder(atlas.Border(name));
    SetSprite(std::move(sprite));
}

void Image::SetBorder(Vector4 border)
{
    // The order is left, bottom, right, top. A negative border would put the inner cut lines of
    // Sliced outside the rectangle.
    _border = Vector4{
        std::max(0.0f, border.x), std::max(0.0f, border.y), std::max(0.0f, border.z), std::max(0.0f, border.w)};
    SetVerticesDirty();
}

void Image::SetType(Type type)
{
    _type = type;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetPreserveAspect(bool value)
{
    _preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value)
{
    _fillCenter = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method)
{
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin)
{
    // Filled uses this as an index into tables of four entries.
    _fillOrigin = std::clamp(origin, 0, 3);
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount)
{
    // std::clamp would let a NaN through, so anything not finite counts as empty.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (amount == _fillAmount)
        return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value)
{
    _fillClockwise = value;
    SetVerticesDirty();
}

Vector2 Image::NativeSize() const
{
    if (!_sprite)
        return Vector2{};
    // The lower limit keeps a sprite with zero pixels per unit from dividing by zero.
    const float scale = ReferencePixelsPerUnit / std::max(0.001f, _sprite->PixelsPerUnit());
    return Vector2{_sprite->Rect().width * scale, _sprite->Rect().height * scale};
}

void Image::SetNativeSize()
{
    if (!_sprite)
        return;
    if (RectTransform* rect = GetRectTransform()) {
        const Vector2 size = NativeSize();
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    }
}

float Image::PreferredWidth() const
{
    if (!_sprite)
        return 0.0f;
    // Only the borders need room, since the centre can shrink away: borders of 12 and 12 pixels at
    // 100 pixels per unit prefer 24 units, whatever the sprite's width.
    if (_type == Type::Sliced)
        return (_border.x + _border.z) * ReferencePixelsPerUnit / std::max(0.001f, _sprite->PixelsPerUnit());
    return NativeSize().x;
}

float Image::PreferredHeight() const
{
    if (!_sprite)
        return 0.0f;
    if (_type == Type::Sliced)
        return (_border.y + _border.w) * ReferencePixelsPerUnit / std::max(0.001f, _sprite->PixelsPerUnit());
    return NativeSize().y;
}

void Image::PopulateMesh(UiMesh& mesh)
{
    const RectTransform* rectTransform = GetRectTransform();
    if (rectTransform == nullptr)
        return;
    const Rect rect = rectTransform->GetRect();
    // Leaves the mesh as Mesh() cleared it, so nothing is drawn. The builders can then divide by
    // the width and height.
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    mesh.SetTexture(_sprite ? _sprite->GetTexture() : nullptr, GetMaterial());
    float uv[4];
    FullUv(_sprite.get(), uv);
    switch (_type) {
    case Type::Simple: Simple(mesh, rect, uv); break;
    case Type::Sliced: Sliced(mesh, rect, uv); break;
    case Type::Filled: Filled(mesh, rect, uv); break;
    }
}

void Image::Simple(UiMesh& mesh, const Rect& rect, const float uv[4])
{
    Rect drawn = rect;
    if (_preserveAspect && _sprite && _sprite->Rect().width > 0.0f && _sprite->Rect().height > 0.0f) {
        const float aspect = _sprite->Rect().width / _sprite->Rect().height;
        const Vector2 pivot = GetRectTransform()->Pivot();
        // The longer side is cut to the sprite's aspect and the pivot shares out the spare room. A
        // square sprite in a 200 by 100 rectangle is drawn 100 wide and, with pivot.x at 0.5,
        // moved right by 50.
        if (rect.width / rect.height > aspect) {
            const float width = rect.height * aspect;
            drawn.x += (rect.width - width) * pivot.x;
            drawn.width = width;
        } else {
            const float height = rect.width / aspect;
            drawn.y += (rect.height - height) * pivot.y;
            drawn.height = height;
        }
    }
    mesh.AddRect(drawn.XMin(), drawn.YMin(), drawn.XMax(), drawn.YMax(), GetColor(), uv);
}

void Image::Sliced(UiMesh& mesh, const Rect& rect, const float uv[4])
{
    // Without borders there is nothing to keep unstretched, so one quad does.
    if (!_sprite || (_border.x + _border.y + _border.z + _border.w) <= 0.0f) {
        Simple(mesh, rect, uv);
        return;
    }
    const TextureRect& pixels = _sprite->Rect();
    const float toUnits = ReferencePixelsPerUnit / std::max(0.001f, _sprite->PixelsPerUnit());
    float left = _border.x * toUnits, bottom = _border.y * toUnits;
    float right = _border.z * toUnits, top = _border.w * toUnits;
    // Too small for both borders: shrink them in proportion.
    if (left + right > rect.width) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, so the inner cut
        // lines meet and do not cross.
        const float s = rect.width / (left + right);
        left *= s, right *= s;
    }
    if (bottom + top > rect.height) {
        const float s = rect.height / (bottom + top);
        bottom *= s, top *= s;
    }
    // Texture coordinates per sprite pixel: a u range of 0.5 over 100 pixels gives 0.005, so a
    // border of 12 pixels spans 0.06.
    const float du = (uv[2] - uv[0]) / std::max(1.0f, pixels.width);
    const float dv = (uv[3] - uv[1]) / std::max(1.0f, pixels.height);
    const float xs[4] = {rect.XMin(), rect.XMin() + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + bottom, rect.YMax() - top, rect.YMax()};
    // Uses the borders in pixels, not the shrunken sizes, so a corner that had to shrink still
    // shows its whole picture, only smaller.
    const float us[4] = {uv[0], uv[0] + _border.x * du, uv[2] - _border.z * du, uv[2]};
    const float vs[4] = {uv[1], uv[1] + _border.y * dv, uv[3] - _border.w * dv, uv[3]};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !_fillCenter)
                continue;
            // A zero border, or borders that use up the whole side, leave cells without area.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
                continue;
            const float cell[4] = {us[column], vs[row], us[column + 1], vs[row + 1]};
            mesh.AddRect(xs[column], ys[row], xs[column + 1], ys[row + 1], GetColor(), cell);
        }
    }
}

void Image::Filled(UiMesh& mesh, const Rect& rect, const float uv[4])
{
    if (_fillAmount <= 0.0f)
        return;
    const Color color = GetColor();
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        const bool horizontal = _fillMethod == FillMethod::Horizontal;
        // For straight fills, 1 means from the right or the top; any other origin fills from the
        // left or the bottom.
        const bool fromEnd = _fillOrigin == 1;
        Rect drawn = rect;
        if (horizontal) {
            drawn.width = rect.width * _fillAmount;
            if (fromEnd)
                drawn.x = rect.XMax() - drawn.width;
        } else {
            drawn.height = rect.height * _fillAmount;
            if (fromEnd)
                drawn.y = rect.YMax() - drawn.height;
        }
        // Coordinates are measured against the full rect, not the drawn part: at 0.25 from the
        // left, the left quarter of the picture shows at its normal scale.
        const UiVertex corners[4] = {
            Vertex(rect, uv, drawn.Min(), color),
            Vertex(rect, uv, Vector2{drawn.XMin(), drawn.YMax()}, color),
            Vertex(rect, uv, drawn.Max(), color),
            Vertex(rect, uv, Vector2{drawn.XMax(), drawn.YMin()}, color),
        };
        mesh.AddQuad(corners);
        return;
    }

    // Radial fills: a fan from a centre, swept from a start angle (degrees,
    // anticlockwise from +x) through `span` degrees, clockwise or not. Angles
    // are taken in the unit square of the rectangle, so half a 90-degree fill
    // cuts along the diagonal of any rectangle, and the covered share is the
    // fill amount whenever the sweep is symmetric.
    Vector2 centre{0.5f, 0.5f};
    float start = 0.0f;
    float span = 360.0f;
    // Angles grow anticlockwise, so a clockwise sweep steps through them backwards.
    const float direction = _fillClockwise ? -1.0f : 1.0f;
    if (_fillMethod == FillMethod::Radial360) {
        static constexpr float starts[4] = {-90.0f, 180.0f, 90.0f, 0.0f}; // bottom, left, top, right
        start = starts[_fillOrigin];
    } else if (_fillMethod == FillMethod::Radial180) {
        // The hub is the middle of a side and the sweep covers the half turn facing inwards. From
        // the bottom, clockwise runs from 180 to 0 degrees; the other way starts at 180 - 180 = 0
        // and ends at 180.
        span = 180.0f;
        static constexpr Vector2 sides[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        static constexpr float clockwiseStarts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
        centre = sides[_fillOrigin];
        start = _fillClockwise ? clockwiseStarts[_fillOrigin] : clockwiseStarts[_fillOrigin] - 180.0f;
    } else {
        // The same with the hub in a corner and a quarter turn: from the lower left, clockwise
        // runs from 90 to 0 degrees, anticlockwise from 0 to 90.
        span = 90.0f;
        static constexpr Vector2 corners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        static constexpr float clockwiseStarts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        centre = corners[_fillOrigin];
        start = _fillClockwise ? clockwiseStarts[_fillOrigin] : clockwiseStarts[_fillOrigin] - 90.0f;
    }
    const float sweep = span * _fillAmount;

    // Where a ray from the centre leaves the unit square.
    const auto boundary = [&](float degrees) {
        const float radians = degrees * Mathf::Deg2Rad;
        const Vector2 d{std::cos(radians), std::sin(radians)};
        // The nearest side the ray heads for wins: from the middle at 45 degrees both give 0.707,
        // which lands on the corner (1, 1). The 1e-6 limits matter for hubs on an edge: the cosine
        // of 90 degrees comes out as a tiny negative number, and from the left side that would
        // give t = 0 and pull the point back onto the hub.
        float t = Mathf::Infinity;
        if (d.x > 1e-6f)
            t = std::min(t, (1.0f - centre.x) / d.x);
        else if (d.x < -1e-6f)
            t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-6f)
            t = std::min(t, (1.0f - centre.y) / d.y);
        else if (d.y < -1e-6f)
            t = std::min(t, -centre.y / d.y);
        if (!std::isfinite(t))
            t = 0.0f;
        return Vector2{centre.x + d.x * t, centre.y + d.y * t};
    };
    const auto place = [&](Vector2 unit) {
        return Vertex(rect, uv, Vector2{rect.x + rect.width * unit.x, rect.y + rect.height * unit.y}, color);
    };
    // Sweep positions (degrees from the start) of the outline's points: both
    // ends and every corner in between.
    std::vector<float> steps{0.0f};
    for (Vector2 corner : {Vector2{0.0f, 0.0f}, Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f}, Vector2{1.0f, 0.0f}}) {
        // A corner that is itself the hub has no direction.
        const Vector2 d = corner - centre;
        if (d.SqrMagnitude() < 1e-8f)
            continue;
        const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Degrees swept before the moving edge reaches this corner. Clockwise from the bottom,
        // start is -90 and the lower left corner lies at -135, so (-135 + 90) * -1 = 45.
        const float s = Mathf::Repeat((angle - start) * direction, 360.0f);
        // Corners at either end are left out, as they would repeat an end point and add a triangle
        // without area.
        if (s > 1e-4f && s < sweep - 1e-4f)
            steps.push_back(s);
    }
    steps.push_back(sweep);
    // The corners were visited in a fixed order, but the fan needs them in sweep order. Half of
    // that clockwise fill gives 0, 45, 135, 180.
    std::sort(steps.begin(), steps.end());

    const std::uint32_t hub = mesh.AddVertex(place(centre));
    std::uint32_t previous = mesh.AddVertex(place(boundary(start + direction * steps[0])));
    // Each triangle shares the hub and the last outline point, so those four positions make three
    // triangles. Without the corner points, the straight edge between two positions would cut
    // across the rectangle's corners.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const std::uint32_t next = mesh.AddVertex(place(boundary(start + direction * steps[i])));
        mesh.AddTriangle(hub, previous, next);
        previous = next;
    }
}

} // namespace Engine
