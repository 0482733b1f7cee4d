#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

// The textures that rasterised glyphs live in: square pages of PageSize
// pixels, white with the glyph coverage in alpha, packed in shelves. A font
// owns one atlas; text meshes point into its pages.
//
// Glyphs are only ever added. When MaxPages pages are full the font clears
// the atlas and bumps its version, and every text built from it lays itself
// out again (a long CJK session with many sizes is the only way to get there).
class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int MaxPages = 8;
    // Empty pixels kept round each glyph so bilinear filtering and mipmaps do
    // not bleed neighbours into it.
    static constexpr int Padding = 2;

    struct Slot {
        int page = 0;
        int x = 0; // bottom-left pixel of the glyph's bitmap (padding excluded)
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Room for a width x height bitmap; nullopt when every page is full.
    std::optional<Slot> Allocate(int width, int height);
    // Copies an 8-bit coverage bitmap (top row first, `pitch` bytes a row) into the slot.
    void Write(const Slot& slot, const std::uint8_t* coverage, int pitch);

    int PageCount() const { return static_cast<int>(_pages.size()); }
    const TexturePtr& Page(int index) const { return _pages.at(static_cast<std::size_t>(index)).texture; }
    // Texture coordinates of a slot: (uMin, vMin, uMax, vMax).
    static void SlotUv(const Slot& slot, float uv[4]);

    // Publishes pixels written since the last call (one Texture::Apply per page touched).
    void Flush();
    // Drops every page.
    void Clear() { _pages.clear(); }

private:
    struct PageData {
        TexturePtr texture;
        int shelfY = 0; // bottom of the open shelf
        int shelfHeight = 0;
        int cursorX = 0;
        bool dirty = false;
    };
    std::vector<PageData> _pages;
};

} // namespace Engine
