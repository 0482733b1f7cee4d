#pragma once

#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Many small UI pictures packed into one texture, so that a screen of icons
// draws in one batch. Build one from separate images at load time (Pack) or
// describe the rects of a texture that is already an atlas (Add).
//
// Each sprite may carry a nine-slice border (left, bottom, right, top, in
// texture pixels) for sliced images: Image::SetSprite(atlas, name) takes both.
class SpriteAtlas {
public:
    struct Source {
        std::string name;
        TexturePtr image;
        Vector4 border; // left, bottom, right, top, pixels
        Vector2 pivot{0.5f, 0.5f};
    };

    // Packs the images (tallest first, in shelves) with `padding` pixels
    // between them, the edge pixels repeated into the padding so filtering
    // does not bleed. Images that are null or do not fit within maxSize are
    // left out with a log line. Null when nothing could be packed.
    static std::shared_ptr<SpriteAtlas> Pack(
        std::string name, const std::vector<Source>& sources, int padding = 2, int maxSize = 4096);

    // An atlas over an existing texture; add its sprites with Add.
    SpriteAtlas(std::string name, TexturePtr texture);

    const std::string& Name() const { return _name; }
    const TexturePtr& GetTexture() const { return _texture; }

    // Adds (or replaces) a sprite cut from the texture; returns it (null when
    // the rect is empty).
    SpritePtr Add(std::string name, const TextureRect& rect, Vector4 border = {}, Vector2 pivot = {0.5f, 0.5f},
        float pixelsPerUnit = 100.0f);

    // Null, without a log line, when there is no such sprite.
    SpritePtr GetSprite(std::string_view name) const;
    // The nine-slice border of a sprite (zero when none or unknown).
    Vector4 Border(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t Count() const { return _sprites.size(); }

private:
    struct Entry {
        SpritePtr sprite;
        Vector4 border;
    };
    std::string _name;
    TexturePtr _texture;
    std::map<std::string, Entry, std::less<>> _sprites;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

} // namespace Engine
