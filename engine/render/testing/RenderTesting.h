#pragma once

// Helpers for render tests and benchmarks: small meshes built by the winding
// rule, generated textures, a GL backend that may be missing, and image
// comparison.

#include "engine/math/Vector3.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {

// Appends the quad a-b-c-d (in order round its edge) so that it faces `outward`:
// a triangle (p, q, r) faces along (q - p) x (r - p).
inline void AddQuad(Mesh& mesh, std::vector<std::uint32_t>& indices, Vector3 a, Vector3 b, Vector3 c, Vector3 d,
    Vector3 outward, const Color& color = Color::White())
{
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vector3 n = outward.Normalized();
    const Vector3 corners[4] = {a, b, c, d};
    const Vector2 uvs[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (int k = 0; k < 4; ++k) {
        mesh.vertices.push_back(corners[k]);
        mesh.normals.push_back(n);
        mesh.colors.push_back(color);
        mesh.uv.push_back(uvs[k]);
    }
    const bool along = Vector3::Dot(Vector3::Cross(b - a, c - a), outward) >= 0.0f;
    if (along)
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A box centred on the origin, faces outward.
inline MeshPtr MakeBox(Vector3 size, const Color& color = Color::White())
{
    auto mesh = std::make_shared<Mesh>("Box");
    std::vector<std::uint32_t> indices;
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3];
            const Vector3 v = axes[(axis + 2) % 3];
            const Vector3 c = Vector3::Scale(n, h);
            const Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
            AddQuad(*mesh, indices, c - hu - hv, c - hu + hv, c + hu + hv, c + hu - hv, n, color);
        }
    }
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}

// A flat square in the XZ plane facing up, uv repeated `tiles` times.
inline MeshPtr MakePlane(float size, float tiles = 1.0f)
{
    auto mesh = std::make_shared<Mesh>("Plane");
    std::vector<std::uint32_t> indices;
    const float h = size * 0.5f;
    AddQuad(*mesh, indices, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, Vector3::Up());
    for (Vector2& uv : mesh->uv)
        uv = uv * tiles;
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}

inline std::shared_ptr<Texture> MakeChecker(int size, int cells, const Color& a, const Color& b)
{
    auto texture = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, ((x * cells / size) + (y * cells / size)) % 2 == 0 ? a : b);
    texture->Apply();
    return texture;
}

inline MaterialPtr MakeMaterial(const char* shader, const char* name, const Color& color = Color::White())
{
    auto material = std::make_shared<Material>(Shader::Find(shader), name);
    material->SetMainColor(color);
    return material;
}

// A GL backend for a test, under whatever video driver the environment
// names (CTest sets the offscreen one); null when none can be had.
inline std::unique_ptr<GlRenderer> OpenGl(int width, int height)
{
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.title = "Skyport Drift (test)";
    return GlRenderer::Create(settings);
}

// Why OpenGl() gave nothing, for the test's skip line.
inline std::string NoOpenGl()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::string("no OpenGL 3.3 context under SDL_VIDEODRIVER=") + (driver ? driver : "(unset)");
}

// RGBA8 pixel of a top-row-first image.
struct Rgba {
    int r, g, b, a;
};
inline Rgba PixelAt(const std::vector<std::uint8_t>& image, int width, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {image[i], image[i + 1], image[i + 2], image[i + 3]};
}

// How far apart two images of the same size are.
struct ImageDifference {
    int maxChannel = 0; // largest difference of one channel, 0..255
    double pixelsOverTolerance = 0; // share of pixels with a channel beyond the tolerance
};
inline ImageDifference Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int tolerance)
{
    ImageDifference result;
    if (a.size() != b.size() || a.empty()) {
        result.maxChannel = 255;
        result.pixelsOverTolerance = 1.0;
        return result;
    }
    std::size_t over = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        result.maxChannel = std::max(result.maxChannel, worst);
        over += worst > tolerance ? 1 : 0;
    }
    result.pixelsOverTolerance = static_cast<double>(over) / static_cast<double>(a.size() / 4);
    return result;
}

} // namespace Engine::Testing
