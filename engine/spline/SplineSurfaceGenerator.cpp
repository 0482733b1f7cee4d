/*
 * Build reduces the clipped samples to distinct outline points, flattens them onto a plane and
 * puts them in counter-clockwise order, which Triangulate relies on. The 3D outline and its flat
 * copy stay matched index for index, so triangles found in 2D address the 3D vertices directly.
 * Top and bottom share one triangle list but have their own vertices, because their normals
 * differ. An outline with too few points or no area logs a warning and adds nothing.
 */
#include "engine/spline/SplineSurfaceGenerator.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

struct Point2 {
    double x = 0.0, y = 0.0;
};

// Twice the signed area of o, a, b: positive when the path turns left. (0,0), (1,0), (0,1) gives
// 1.
double Cross2(const Point2& o, const Point2& a, const Point2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the edge of the counter-clockwise triangle a, b, c.
bool InTriangle(const Point2& p, const Point2& a, const Point2& b, const Point2& c)
{
    return Cross2(a, b, p) >= 0.0 && Cross2(b, c, p) >= 0.0 && Cross2(c, a, p) >= 0.0;
}

// Triangles (as index triples into `points`) covering a simple polygon given
// counter-clockwise. Ear clipping: take a convex corner whose triangle holds
// no other corner, cut it off, repeat. Bad outlines (self-crossing) still end:
// when no ear is left, the rest is fanned.
std::vector<int> Triangulate(const std::vector<Point2>& points)
{
    // Indices of the corners not yet cut off, in outline order.
    std::vector<int> left(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        left[i] = static_cast<int>(i);
    std::vector<int> result;
    // Counts corners refused in a row. Once it reaches the number left, a full round has found no
    // ear and the loop must stop.
    std::size_t guard = 0;
    std::size_t i = 0;
    while (left.size() > 3 && guard < left.size()) {
        const std::size_t n = left.size();
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0: with four
        // corners left, a is left[3], b left[0] and c left[1].
        const int a = left[(i + n - 1) % n], b = left[i % n], c = left[(i + 1) % n];
        // Strictly positive, so corners that bend inwards or lie on a straight line are not cut as
        // ears.
        bool ear = Cross2(points[a], points[b], points[c]) > 0.0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const int p = left[k];
            if (p != a && p != b && p != c && InTriangle(points[p], points[a], points[b], points[c]))
                ear = false;
        }
        if (ear) {
            result.insert(result.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i % n));
            guard = 0;
            // The list is now one shorter, so i is brought back into its range.
            i = i % left.size();
        } else {
            ++i;
            ++guard;
        }
    }
    // Normally this adds just the last triangle. A square 0 to 3 gives (3, 0, 1) in the loop and
    // (1, 2, 3) here.
    for (std::size_t k = 1; k + 1 < left.size(); ++k)
        result.insert(result.end(), {left[0], left[k], left[k + 1]});
    return result;
}

} // namespace

SplineSurfaceGenerator::SplineSurfaceGenerator()
{
    SetMeshName("SplineSurface");
}

void SplineSurfaceGenerator::Build(SplineMeshBuffer& out)
{
    const auto& samples = ClippedSamples();
    std::vector<Vector3> outline;
    Vector3 up = Vector3::Zero();
    for (const SplineSample& s : samples) {
        up += s.up;
        // The limit is a squared distance: points within 0.1 mm of the last one kept are dropped,
        // though their up still counts in the average.
        if (outline.empty() || (s.position - outline.back()).SqrMagnitude() > 1e-8f)
            outline.push_back(s.position);
    }
    // A closed outline ends where it began. Keeping the repeat would add an edge of no length,
    // whose wall would have no direction.
    while (outline.size() > 1 && (outline.back() - outline.front()).SqrMagnitude() <= 1e-8f)
        outline.pop_back();
    if (outline.size() < 3) {
        Log::Warning("Spline", "surface outline has fewer than three distinct points; nothing to fill");
        return;
    }
    up = up.Normalized();
    // Ups that point against each other can cancel out to zero.
    if (up == Vector3::Zero())
        up = Vector3::Up();

    // Two axes across the plane; which ones only matters for texture coordinates.
    Vector3 axisU = Vector3::ProjectOnPlane(Vector3::Right(), up).Normalized();
    // When up runs along the world's right, nothing of that axis is left in the plane, so forward
    // takes its place.
    if (axisU == Vector3::Zero())
        axisU = Vector3::ProjectOnPlane(Vector3::Forward(), up).Normalized();
    // With up +Y, axisU is +X and axisV is +Z.
    const Vector3 axisV = Vector3::Cross(axisU, up).Normalized();

    std::vector<Point2> flat;
    flat.reserve(outline.size());
    double area = 0.0;
    for (const Vector3& p : outline)
        flat.push_back({Vector3::Dot(p, axisU), Vector3::Dot(p, axisV)});
    for (std::size_t i = 0; i < flat.size(); ++i) {
        const Point2& a = flat[i];
        const Point2& b = flat[(i + 1) % flat.size()];
        // Summed over all edges this is twice the enclosed area, and its sign tells which way
        // round the outline runs.
        area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) < 1e-6) {
        Log::Warning("Spline", "surface outline encloses no area; nothing to fill");
        return;
    }
    // Both lists are turned together, or the flat points would no longer match their 3D positions.
    if (area < 0.0) {
        std::reverse(outline.begin(), outline.end());
        std::reverse(flat.begin(), flat.end());
    }

    const Vector2 scale = UvScale(), offset = UvOffset();
    auto uvOf = [&](const Point2& p) {
        return Vector2{static_cast<float>(p.x) * scale.x + offset.x, static_cast<float>(p.y) * scale.y + offset.y};
    };
    const std::vector<int> triangles = Triangulate(flat);
    const Vector3 raise = up * _lift;

    // The index of the first vertex added here; Triangulate counts from 0, so its indices are
    // shifted by this.
    const auto top = static_cast<std::uint32_t>(out.VertexCount());
    for (std::size_t i = 0; i < outline.size(); ++i)
        out.AddVertex(outline[i] + raise, up, uvOf(flat[i]));
    for (std::size_t k = 0; k + 2 < triangles.size(); k += 3)
        out.AddFacingTriangle(top + triangles[k], top + triangles[k + 1], top + triangles[k + 2]);
    if (_depth <= 0.0f)
        return;

    // Depth is measured from the raised face: lift 0.5 and depth 2 put the bottom at -1.5 along
    // up.
    const Vector3 sink = raise - up * _depth;
    const auto bottom = static_cast<std::uint32_t>(out.VertexCount());
    for (std::size_t i = 0; i < outline.size(); ++i)
        out.AddVertex(outline[i] + sink, -up, uvOf(flat[i]));
    for (std::size_t k = 0; k + 2 < triangles.size(); k += 3)
        out.AddFacingTriangle(bottom + triangles[k], bottom + triangles[k + 1], bottom + triangles[k + 2]);

    // Walls: the outline runs counter-clockwise in (axisU, axisV), so each
    // edge's outside is to its right there.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t j = (i + 1) % outline.size();
        const double dx = flat[j].x - flat[i].x, dy = flat[j].y - flat[i].y;
        // The right-hand side of an edge (dx, dy) is (dy, -dx). An edge along +axisU therefore
        // faces -axisV, away from the inside.
        const Vector3 outward = (axisU * static_cast<float>(dy) - axisV * static_cast<float>(dx)).Normalized();
        const float run = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        // Each wall gets four vertices of its own, so neighbouring walls keep separate normals and
        // each wall's texture starts at 0.
        const auto a = out.AddVertex(outline[i] + raise, outward, Vector2{0.0f, 0.0f});
        const auto b = out.AddVertex(outline[j] + raise, outward, Vector2{run, 0.0f});
        const auto c = out.AddVertex(outline[j] + sink, outward, Vector2{run, _depth});
        const auto d = out.AddVertex(outline[i] + sink, outward, Vector2{0.0f, _depth});
        out.AddFacingQuad(a, b, c, d);
    }
}

} // namespace Engine
