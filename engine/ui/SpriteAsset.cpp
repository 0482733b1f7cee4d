/*
 * Holds an indexed list of named inline pictures and computes their size from a font size. Indexes
 * follow the order of adding, and lookups hand out pointers into the list.
 */
#include "engine/ui/SpriteAsset.h"

#include "engine/base/Log.h"
#include "engine/ui/SpriteAtlas.h"

#include <fmt/format.h>

namespace Engine {

SpriteAsset::SpriteAsset(std::string name)
    : _name(std::move(name))
{
}

std::shared_ptr<SpriteAsset> SpriteAsset::FromAtlas(const SpriteAtlas& atlas, const std::vector<std::string>& names)
{
    auto asset = std::make_shared<SpriteAsset>(atlas.Name());
    for (const std::string& name : names) {
        Glyph glyph;
        glyph.name = name;
        glyph.sprite = atlas.GetSprite(name);
        // Added even without a sprite, so later names keep the index that matches their position
        // in the list.
        if (!glyph.sprite)
            Log::Warning("UI", fmt::format("sprite asset '{}': atlas has no sprite '{}'", atlas.Name(), name));
        asset->Add(std::move(glyph));
    }
    return asset;
}

int SpriteAsset::Add(Glyph glyph)
{
    _glyphs.push_back(std::move(glyph));
    return static_cast<int>(_glyphs.size()) - 1;
}

const SpriteAsset::Glyph* SpriteAsset::Find(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    // Points into the vector, so a later Add may invalidate it; do not keep it across one.
    return &_glyphs[static_cast<std::size_t>(index)];
}

// Linear search; with duplicate names the first one added wins.
const SpriteAsset::Glyph* SpriteAsset::Find(std::string_view name) const
{
    for (const Glyph& glyph : _glyphs)
        if (glyph.name == name)
            return &glyph;
    return nullptr;
}

// A 64 by 32 sprite at font size 24 and scale 1 is 24 high and 48 wide; with the default spacing
// of 0.08, Advance gives 48 + 1.92 = 49.92.
float SpriteAsset::Width(const Glyph& glyph, float fontSize)
{
    if (!glyph.sprite || glyph.sprite->Rect().height <= 0.0f)
        return 0.0f;
    const float height = fontSize * glyph.scale;
    return height * glyph.sprite->Rect().width / glyph.sprite->Rect().height;
}

float SpriteAsset::Advance(const Glyph& glyph, float fontSize)
{
    if (!glyph.sprite)
        return 0.0f;
    return Width(glyph, fontSize) + fontSize * glyph.spacing;
}

} // namespace Engine
