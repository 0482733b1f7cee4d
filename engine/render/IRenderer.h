#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderFwd.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

// The light every lit shader reads: one directional light plus ambient.
struct RenderLighting {
    Vector3 direction{0.3f, -0.8f, 0.5f}; // the way the light travels (normalised by the backend)
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.5f, 1.0f};
};

// What one camera sees: set once per camera before its draws.
struct RenderView {
    Matrix4x4 view; // world -> camera space (left-handed: the camera looks along +Z)
    Matrix4x4 projection; // camera space -> clip space, Z already flipped (see CameraMath)
    Vector3 cameraPosition;
    bool clearColor = true;
    bool clearDepth = true;
    Color background{0.19f, 0.3f, 0.47f, 1.0f};
    RenderLighting lighting;
    float time = 0.0f; // game seconds, for animated shaders
};

// One draw: a range of a mesh's sub-mesh with a material, placed by `model`.
// `overrides` (may be null) win over the material's values for this draw.
struct DrawCall {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    std::uint32_t firstIndex = 0; // into the sub-mesh's index list
    std::uint32_t indexCount = 0; // 0: to the end of the sub-mesh
    std::shared_ptr<const Material> material;
    const MaterialPropertyBlock* overrides = nullptr;
    Matrix4x4 model = Matrix4x4::Identity();
};

struct RenderStats {
    int views = 0;
    int drawCalls = 0; // draws the backend issued (GL: glDrawElements calls)
    std::uint64_t triangles = 0;
};

// A drawing backend. The render system walks the scene and hands each backend
// the same views and draw calls, so the GL backend and the null backend (used
// by --headless) count the same draws for the same scene; only the GL one
// produces pixels.
//
// A frame: BeginFrame, then per camera BeginView and its Draws, then EndFrame
// (which presents). Draw skips, with one log line per mesh version, a call
// whose mesh is empty or broken (an index past the vertices), and counts only
// what it issues.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual const char* Name() const = 0;
    // Size of the frame in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // False for a backend whose draws nobody will see or count: the render
    // system then walks no cameras and collects no draws for it, and a frame
    // is only BeginFrame and EndFrame (FrameCount still advances; the stats
    // read zero views and draws).
    virtual bool WantsDraws() const { return true; }

    void BeginFrame();
    void BeginView(const RenderView& view);
    void Draw(const DrawCall& call);
    void EndFrame();

    // The frame drawn last, RGBA8, top row first; the null backend has no pixels
    // (empty vector). SaveScreenshot writes it as PNG; false, with a log line,
    // when there is nothing to write or the file cannot be written.
    virtual std::vector<std::uint8_t> ReadPixels() const = 0;
    virtual bool SaveScreenshot(const std::filesystem::path& file) const = 0;

    // Counts of the frame in progress and of the last finished frame.
    const RenderStats& CurrentFrame() const { return _current; }
    const RenderStats& LastFrame() const { return _last; }
    std::uint64_t FrameCount() const { return _frames; }

protected:
    virtual void OnBeginFrame() = 0;
    virtual void OnBeginView(const RenderView& view) = 0;
    // Returns the number of backend draw calls made (0 if the backend dropped it).
    virtual int OnDraw(const DrawCall& call, std::uint32_t firstIndex, std::uint32_t indexCount) = 0;
    virtual void OnEndFrame() = 0;

private:
    bool MeshUsable(const std::shared_ptr<const Mesh>& mesh);

    struct MeshCheck {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t version = 0;
        bool usable = false;
    };
    std::unordered_map<const Mesh*, MeshCheck> _checked;
    RenderStats _current;
    RenderStats _last;
    std::uint64_t _frames = 0;
};

} // namespace Engine
