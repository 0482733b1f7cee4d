#pragma once

#include "engine/render/GlWindow.h"
#include "engine/render/IRenderer.h"

#include <memory>

namespace Engine {

// The OpenGL 3.3 core backend: draws into the window's offscreen framebuffer
// and presents it, so ReadPixels and screenshots read the same frame under
// any video driver (a desktop, Xvfb, or SDL's display-less "offscreen").
//
// GPU copies of meshes, textures and shader programs are made on first use
// and refreshed when the source's Version() changes; copies of sources that
// no longer exist are released every few hundred frames. A shader that fails
// to compile is logged once and its draws are dropped.
class GlRenderer final : public IRenderer {
public:
    // Opens the window and context; null, with a log line, when that fails.
    static std::unique_ptr<GlRenderer> Create(const WindowSettings& settings);
    ~GlRenderer() override;

    const char* Name() const override { return "opengl"; }
    int Width() const override;
    int Height() const override;
    std::vector<std::uint8_t> ReadPixels() const override;
    bool SaveScreenshot(const std::filesystem::path& file) const override;

    GlWindow& Window();
    // Blocks until the GPU has finished every command issued so far (benchmarks
    // call it so a frame's time includes the drawing).
    void WaitForGpu();

protected:
    void OnBeginFrame() override;
    void OnBeginView(const RenderView& view) override;
    int OnDraw(const DrawCall& call, std::uint32_t firstIndex, std::uint32_t indexCount) override;
    void OnEndFrame() override;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
