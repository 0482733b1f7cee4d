/*
 * Maps names to sprites and their borders over one shared texture, and can build that texture from
 * separate images. Pack filters out unusable images, sorts the rest by height, picks a width,
 * places them in shelves, copies the pixels and finally registers each placed image through Add.
 * The steps depend on that order: the texture height is known only after placing. Sprite lookups
 * use the map and return an empty result for unknown names.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace Engine {

SpriteAtlas::SpriteAtlas(std::string name, TexturePtr texture)
    : _name(std::move(name))
    , _texture(std::move(texture))
{
}

SpritePtr SpriteAtlas::Add(
    std::string name, const TextureRect& rect, Vector4 border, Vector2 pivot, float pixelsPerUnit)
{
    SpritePtr sprite = Sprite::Create(_texture, rect, pivot, pixelsPerUnit);
    if (!sprite)
        return nullptr;
    // Copied here because the next line moves the name into the map key.
    sprite->name = name;
    _sprites[std::move(name)] = Entry{sprite, border};
    return sprite;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const
{
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second.sprite;
}

Vector4 SpriteAtlas::Border(std::string_view name) const
{
    auto it = _sprites.find(name);
    return it == _sprites.end() ? Vector4{} : it->second.border;
}

// Names come out in the map's sorted order, not in the order they were added.
std::vector<std::string> SpriteAtlas::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : _sprites)
        names.push_back(name);
    return names;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Pack(
    std::string name, const std::vector<Source>& sources, int padding, int maxSize)
{
    padding = std::max(0, padding);
    maxSize = std::clamp(maxSize, 1, Texture::MaxSize);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const auto& source = sources[i];
        if (!source.image) {
            Log::Warning("UI", fmt::format("atlas '{}': image '{}' is missing; left out", name, source.name));
            continue;
        }
        // Padding counts on both sides. Dropping oversized images here means that each remaining
        // one fits an empty shelf, so the first image placed always finds room.
        if (source.image->Width() + 2 * padding > maxSize || source.image->Height() + 2 * padding > maxSize) {
            Log::Warning("UI",
                fmt::format("atlas '{}': image '{}' is larger than {} pixels; left out", name, source.name, maxSize));
            continue;
        }
        order.push_back(i);
    }
    if (order.empty())
        return nullptr;
    // Tallest first, so the first image of a shelf sets its height and the others fit under it.
    // The stable sort keeps the source order for equal heights, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return sources[a].image->Height() > sources[b].image->Height(); });

    // Shelf packing into the smallest power-of-two width that keeps the atlas
    // roughly square.
    struct Placed {
        std::size_t source;
        int x, y;
    };
    const long area = std::accumulate(order.begin(), order.end(), 0L, [&](long sum, std::size_t i) {
        return sum + long(sources[i].image->Width() + 2 * padding) * long(sources[i].image->Height() + 2 * padding);
    });
    // Ten 60 by 60 images with padding 2 take 64 by 64 each, 40960 in all; the width doubles from
    // 64 to 256, the first whose square covers that. Four fit on a shelf, so three shelves use 192
    // rows and the height becomes 256.
    int width = 64;
    while (width < maxSize && long(width) * long(width) < area)
        width *= 2;
    // One wide, flat image can need more width than the total area suggests.
    for (std::size_t i : order)
        while (width < maxSize && sources[i].image->Width() + 2 * padding > width)
            width *= 2;

    std::vector<Placed> placed;
    int x = 0, y = 0, shelf = 0;
    for (std::size_t i : order) {
        const int w = sources[i].image->Width() + 2 * padding;
        const int h = sources[i].image->Height() + 2 * padding;
        if (x + w > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        if (y + h > maxSize) {
            Log::Warning("UI", fmt::format("atlas '{}' is full; image '{}' left out", name, sources[i].name));
            // Goes on rather than stopping, since a later, shorter image may still fit in the rows
            // left.
            continue;
        }
        // Stores the corner of the image itself, inside its padding.
        placed.push_back(Placed{i, x + padding, y + padding});
        x += w;
        shelf = std::max(shelf, h);
    }
    int height = 64;
    while (height < y + shelf)
        height *= 2;
    // The cap cuts off no placed image, because each was checked against maxSize.
    height = std::min(height, maxSize);

    auto texture = std::make_shared<Texture>(width, height, Color{0.0f, 0.0f, 0.0f, 0.0f});
    texture->name = name;
    texture->wrapMode = WrapMode::Clamp;
    for (const Placed& p : placed) {
        const Texture& image = *sources[p.source].image;
        // Edge pixels repeat into the padding.
        for (int ty = -padding; ty < image.Height() + padding; ++ty) {
            for (int tx = -padding; tx < image.Width() + padding; ++tx) {
                // Clamping repeats the border: for a 16 pixel wide image with padding 2, tx runs
                // from -2 to 17, where -2 and -1 read column 0, and 16 and 17 read column 15.
                const int sx = std::clamp(tx, 0, image.Width() - 1);
                const int sy = std::clamp(ty, 0, image.Height() - 1);
                texture->SetPixel(p.x + tx, p.y + ty, image.GetPixel(sx, sy));
            }
        }
    }
    texture->Apply();

    // Moves the name away, so nothing below may use it.
    auto atlas = std::make_shared<SpriteAtlas>(std::move(name), texture);
    for (const Placed& p : placed) {
        const Source& source = sources[p.source];
        // The rect leaves out the padding. If two sources share a name, the one placed later
        // replaces the earlier in the map, though both take up space in the texture.
        atlas->Add(source.name,
            TextureRect{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(source.image->Width()),
                static_cast<float>(source.image->Height())},
            source.border, source.pivot);
    }
    return atlas;
}

} // namespace Engine
