#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/UIFwd.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The pictures a text can show inline with "<sprite=N>" (by index) or
// "<sprite name=flag_de>" (by name): flags before racer names, coin icons in
// prices. An inline sprite stands on the text's baseline like a letter:
//
//   height  = font size x scale
//   width   = height x the sprite's aspect ratio
//   bottom  = baseline + font size x baselineOffset (negative: below the baseline)
//   advance = width + font size x spacing
class SpriteAsset {
public:
    struct Glyph {
        std::string name;
        SpritePtr sprite;
        float scale = 1.0f;
        float baselineOffset = -0.12f;
        float spacing = 0.08f;
    };

    explicit SpriteAsset(std::string name = {});
    // Every sprite of the atlas, in the order of `names` (index = position).
    // Names the atlas lacks keep their index but draw nothing (logged).
    static std::shared_ptr<SpriteAsset> FromAtlas(const SpriteAtlas& atlas, const std::vector<std::string>& names);

    const std::string& Name() const { return _name; }
    // Appends a glyph; returns its index.
    int Add(Glyph glyph);
    int Count() const { return static_cast<int>(_glyphs.size()); }
    // Null for an index out of range or a name not present.
    const Glyph* Find(int index) const;
    const Glyph* Find(std::string_view name) const;

    // The inline box of a glyph at a font size: width and advance (0 for a
    // glyph without a sprite).
    static float Width(const Glyph& glyph, float fontSize);
    static float Advance(const Glyph& glyph, float fontSize);

private:
    std::string _name;
    std::vector<Glyph> _glyphs;
};

using SpriteAssetPtr = std::shared_ptr<SpriteAsset>;

} // namespace Engine
