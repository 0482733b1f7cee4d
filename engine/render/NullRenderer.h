#pragma once

#include "engine/render/IRenderer.h"

namespace Engine {

// The backend of --headless runs and scene tests: it keeps no GPU objects and
// draws no pixels, but accepts and counts exactly the draws the GL backend
// would make. ReadPixels is empty and SaveScreenshot refuses (with a log line),
// so a screenshot asked of a headless run fails visibly instead of writing a
// blank image.
//
// Made with Draws::Skipped it takes no draws at all (WantsDraws is false): a
// headless game nobody watches then spends nothing collecting and sorting what
// would be drawn, and the draw records stay empty. Scene and render tests keep
// the counting default.
class NullRenderer final : public IRenderer {
public:
    enum class Draws { Counted, Skipped };
    // A phone-sized portrait frame.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    explicit NullRenderer(int width = DefaultWidth, int height = DefaultHeight, Draws draws = Draws::Counted);

    const char* Name() const override { return "null"; }
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    bool WantsDraws() const override { return _wantsDraws; }
    std::vector<std::uint8_t> ReadPixels() const override { return {}; }
    bool SaveScreenshot(const std::filesystem::path& file) const override;

    // What was drawn, in order, for tests: the frame in progress and the last one.
    struct DrawRecord {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        int subMesh = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Matrix4x4 model;
    };
    const std::vector<DrawRecord>& LastFrameDraws() const { return _lastDraws; }
    // The last view begun.
    const RenderView& LastView() const { return _lastView; }

protected:
    void OnBeginFrame() override { _draws.clear(); }
    void OnBeginView(const RenderView& view) override { _lastView = view; }
    int OnDraw(const DrawCall& call, std::uint32_t firstIndex, std::uint32_t indexCount) override;
    void OnEndFrame() override { _lastDraws.swap(_draws); }

private:
    int _width;
    int _height;
    bool _wantsDraws;
    RenderView _lastView;
    std::vector<DrawRecord> _draws;
    std::vector<DrawRecord> _lastDraws;
};

} // namespace Engine
