#pragma once

// Measurements of generated meshes for the spline tests.

#include "engine/render/Mesh.h"

#include <cstddef>
#include <cstdint>

namespace Engine::SplineMeshChecks {

inline Vector3 FaceNormal(const Mesh& mesh, const std::vector<std::uint32_t>& t, std::size_t i)
{
    const Vector3& p = mesh.vertices[t[i]];
    return Vector3::Cross(mesh.vertices[t[i + 1]] - p, mesh.vertices[t[i + 2]] - p);
}

// Triangles whose winding faces away from their own vertex normals (an
// outward-built mesh has none). Degenerate triangles are not counted.
inline int InwardFaces(const Mesh& mesh)
{
    int inward = 0;
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const auto& t = mesh.GetTriangles(sub);
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 face = FaceNormal(mesh, t, i);
            if (face.SqrMagnitude() < 1e-12f)
                continue;
            const Vector3 normals = mesh.normals[t[i]] + mesh.normals[t[i + 1]] + mesh.normals[t[i + 2]];
            if (Vector3::Dot(face, normals) <= 0.0f)
                ++inward;
        }
    }
    return inward;
}

// Signed volume enclosed by a closed mesh (positive when it faces outward).
inline double EnclosedVolume(const Mesh& mesh)
{
    double volume = 0.0;
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const auto& t = mesh.GetTriangles(sub);
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3& a = mesh.vertices[t[i]];
            const Vector3& b = mesh.vertices[t[i + 1]];
            const Vector3& c = mesh.vertices[t[i + 2]];
            volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
        }
    }
    return volume;
}

// Area of the triangles' shadows on the ground, signed: positive for
// triangles facing up (+Y).
inline double UpwardArea(const Mesh& mesh)
{
    double area = 0.0;
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const auto& t = mesh.GetTriangles(sub);
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
            area += FaceNormal(mesh, t, i).y * 0.5;
    }
    return area;
}

} // namespace Engine::SplineMeshChecks
