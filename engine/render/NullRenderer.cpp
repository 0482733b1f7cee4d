/*
 * Stands in for a drawing renderer by recording each draw call it is handed and producing no
 * pixels.
 */
#include "engine/render/NullRenderer.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

namespace Engine {

// Each size falls back by itself: (0, 600) gives DefaultWidth by 600.
NullRenderer::NullRenderer(int width, int height, Draws draws)
    : _width(width > 0 ? width : DefaultWidth)
    , _height(height > 0 ? height : DefaultHeight)
    , _wantsDraws(draws == Draws::Counted)
{
}

int NullRenderer::OnDraw(const DrawCall& call, std::uint32_t firstIndex, std::uint32_t indexCount)
{
    // Bare pointers: a record does not keep its mesh or material alive.
    _draws.push_back({call.mesh.get(), call.material.get(), call.subMesh, firstIndex, indexCount, call.model});
    return 1;
}

bool NullRenderer::SaveScreenshot(const std::filesystem::path& file) const
{
    Log::Error("Render", fmt::format("cannot write {}: the null renderer draws no pixels", file.string()));
    return false;
}

} // namespace Engine
