/*
 * Draws a fading ribbon behind a moving object. LateUpdate drops points older than the trail's
 * lifetime and records the object's position once it has moved far enough; CollectDraws then turns
 * the points into a camera-facing strip. Points are kept in recording order, oldest first, and
 * their age sets width and colour.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Recording, expiry and drawing all read this clock, so a point recorded and drawn at the same
// reading has age 0.
double TrailRenderer::Now() const
{
    return GetTime().time + GetTime().deltaTime;
}

void TrailRenderer::AddPosition(const Vector3& worldPosition)
{
    Record(worldPosition, Now());
}

void TrailRenderer::Record(const Vector3& worldPosition, double now)
{
    // A stamp earlier than the last one breaks the age order that the quick expiry in LateUpdate
    // relies on; the point is kept, but the flag forces a full scan.
    if (!_points.empty() && now < _points.back().born)
        _bornInOrder = false;
    _points.push_back({worldPosition, now});
}

void TrailRenderer::LateUpdate()
{
    const double now = Now();
    const double life = time > 0.0f ? time : 0.0;
    const auto expired = [&](const Point& p) { return now - p.born > life; };
    if (_bornInOrder) {
        // Oldest first: the points that fell off are the first few, if any.
        _points.erase(_points.begin(), std::find_if_not(_points.begin(), _points.end(), expired));
    } else {
        std::erase_if(_points, expired);
        // Once the out-of-order points have expired, the quick path returns. Equal stamps count as
        // sorted, and so does an empty list.
        _bornInOrder = std::is_sorted(
            _points.begin(), _points.end(), [](const Point& a, const Point& b) { return a.born < b.born; });
    }
    // Comes after expiry, so a trail that stopped emitting still fades away.
    if (!emitting)
        return;
    const Vector3 position = GetTransform().Position();
    // Compares squared lengths to avoid a root: a spacing of 0.1 is tested as 0.01. The empty
    // check must come first, since back() needs an element.
    if (_points.empty() || (position - _points.back().position).SqrMagnitude() >= minVertexDistance * minVertexDistance)
        Record(position, now);
}

void TrailRenderer::CollectDraws(const RenderContext& context, DrawList& out)
{
    // The ribbon runs through the recorded points and on to the object itself.
    std::vector<Point> points = _points;
    if (emitting && GetObject() != nullptr) {
        const Vector3 head = GetTransform().Position();
        // Skips a head within about 0.0001 units of the last point, which would add a segment with
        // almost no length. The head goes into the copy only, so it is never stored.
        if (points.empty() || (head - points.back().position).SqrMagnitude() > 1e-8f)
            points.push_back({head, Now()});
    }
    // Two points are the least that form a segment, and this also keeps n - 1 above zero for the
    // division below.
    if (points.size() < 2)
        return;
    MaterialPtr material = SharedMaterial();
    if (!material) {
        if (!_defaultMaterial) {
            _defaultMaterial = std::make_shared<Material>(Shader::Find("Skyport/Particle"), "Default-Trail");
            _defaultMaterial->SetFloat("_Softness", 0.0f);
        }
        material = _defaultMaterial;
    }

    const double now = Now();
    // A tiny positive value avoids dividing by zero when the lifetime is zero or negative.
    const float life = time > 0.0f ? time : 1e-6f;
    const std::size_t n = points.size();
    Mesh& mesh = *_mesh;
    mesh.vertices.resize(n * 2);
    mesh.normals.resize(n * 2);
    mesh.colors.resize(n * 2);
    mesh.uv.resize(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = points[i].position;
        // Runs from the previous to the next point; at the ends the index is clamped, leaving just
        // the one neighbouring segment.
        const Vector3 tangent = (points[std::min(i + 1, n - 1)].position - points[i > 0 ? i - 1 : 0].position);
        const Vector3 toCamera = context.cameraPosition - p;
        // Perpendicular to both the trail and the view, so the ribbon faces the camera. Looking
        // straight along the trail makes the cross product zero, hence the fallback.
        Vector3 side = Vector3::Cross(tangent, toCamera).Normalized();
        if (side.SqrMagnitude() == 0.0f)
            side = context.CameraRight();
        // t: 0 at the object (newest) .. 1 at a point about to fall off.
        const float t = std::clamp(static_cast<float>((now - points[i].born) / life), 0.0f, 1.0f);
        // With widths 1 to 0 and t = 0.25, each side extends 0.5 * 0.75 = 0.375.
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const Color color = Color::Lerp(startColor, endColor, t);
        const float along = static_cast<float>(i) / static_cast<float>(n - 1);
        mesh.vertices[i * 2] = p - side * halfWidth;
        mesh.vertices[i * 2 + 1] = p + side * halfWidth;
        mesh.normals[i * 2] = mesh.normals[i * 2 + 1] = toCamera.Normalized();
        mesh.colors[i * 2] = mesh.colors[i * 2 + 1] = color;
        mesh.uv[i * 2] = Vector2{along, 0.0f};
        mesh.uv[i * 2 + 1] = Vector2{along, 1.0f};
    }
    // Indices depend only on the point count, so they are rebuilt just when it changes: 3 points
    // need 12.
    if (mesh.SubMeshCount() == 0 || mesh.GetTriangles(0).size() != (n - 1) * 6) {
        std::vector<std::uint32_t> indices;
        indices.reserve((n - 1) * 6);
        for (std::uint32_t i = 0; i + 1 < n; ++i) {
            // a and b are the two edges at point i, c and d those at the next; both triangles
            // share the diagonal a-d. For i = 1 these are vertices 2 to 5.
            const std::uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
        mesh.SetIndexFormat(Mesh::FormatFor(mesh.vertices.size()));
        mesh.SetTriangles(std::move(indices), 0);
    }
    mesh.MarkModified();

    DrawItem item;
    item.call.mesh = _mesh;
    item.call.material = material;
    item.call.overrides = EffectiveBlock(0);
    item.queue = material->RenderQueue();
    item.sortingOrder = SortingOrder();
    item.distance = (points.back().position - context.cameraPosition).Magnitude();
    out.push_back(std::move(item));
}

} // namespace Engine
