/*
 * Packs glyph bitmaps into pages from left to right on shelves stacked upwards. Allocate only
 * reserves room, Write fills it and marks the page dirty, and Flush must follow before the new
 * pixels are published.
 */
#include "engine/ui/GlyphAtlas.h"

namespace Engine {

std::optional<GlyphAtlas::Slot> GlyphAtlas::Allocate(int width, int height)
{
    // Padding counts on both sides: a 20 x 30 bitmap takes 24 x 34.
    const int w = width + 2 * Padding;
    const int h = height + 2 * Padding;
    if (w > PageSize || h > PageSize)
        return std::nullopt;
    // Older pages are tried first; the extra last pass adds a page.
    for (std::size_t i = 0; i <= _pages.size(); ++i) {
        if (i == _pages.size()) {
            if (_pages.size() >= static_cast<std::size_t>(MaxPages))
                return std::nullopt;
            PageData page;
            page.texture = std::make_shared<Texture>(PageSize, PageSize, Color{1.0f, 1.0f, 1.0f, 0.0f});
            page.texture->name = "GlyphAtlas";
            page.texture->wrapMode = WrapMode::Clamp;
            _pages.push_back(std::move(page));
        }
        PageData& page = _pages[i];
        // At cursor 1010 a cell 24 wide would end at 1034, beyond 1024, so a new shelf starts.
        if (page.cursorX + w > PageSize) { // open a new shelf above
            page.shelfY += page.shelfHeight;
            page.shelfHeight = 0;
            page.cursorX = 0;
        }
        if (page.shelfY + h > PageSize)
            continue;
        Slot slot{static_cast<int>(i), page.cursorX + Padding, page.shelfY + Padding, width, height};
        page.cursorX += w;
        // The open shelf is the topmost, so it can still grow.
        page.shelfHeight = std::max(page.shelfHeight, h);
        return slot;
    }
    return std::nullopt;
}

void GlyphAtlas::Write(const Slot& slot, const std::uint8_t* coverage, int pitch)
{
    PageData& page = _pages.at(static_cast<std::size_t>(slot.page));
    for (int row = 0; row < slot.height; ++row) {
        const std::uint8_t* line = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
        // With y 2 and height 30, row 0 lands on 31 and row 29 on 2.
        const int y = slot.y + slot.height - 1 - row; // bitmaps run top-down, textures bottom-up
        for (int x = 0; x < slot.width; ++x)
            page.texture->SetPixel(slot.x + x, y, Color{1.0f, 1.0f, 1.0f, static_cast<float>(line[x]) / 255.0f});
    }
    page.dirty = true;
}

void GlyphAtlas::SlotUv(const Slot& slot, float uv[4])
{
    const float size = static_cast<float>(PageSize);
    uv[0] = static_cast<float>(slot.x) / size;
    uv[1] = static_cast<float>(slot.y) / size;
    uv[2] = static_cast<float>(slot.x + slot.width) / size;
    uv[3] = static_cast<float>(slot.y + slot.height) / size;
}

void GlyphAtlas::Flush()
{
    for (PageData& page : _pages) {
        if (page.dirty) {
            page.texture->Apply();
            page.dirty = false;
        }
    }
}

} // namespace Engine
