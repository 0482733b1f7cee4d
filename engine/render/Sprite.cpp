/*
 * Cuts sprites out of textures and converts their pixel rects to texture coordinates and world
 * sizes. Sprites are built only through Create, which guarantees a texture, a rect of positive
 * size inside it and a positive pixel scale, so UvRect and Size divide without checks.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(
    std::shared_ptr<Texture> texture, const TextureRect& rect, const Vector2& pivot, float pixelsPerUnit)
{
    if (!texture) {
        Log::Error("Render", "a sprite needs a texture");
        return nullptr;
    }
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    TextureRect clipped;
    clipped.x = std::clamp(rect.x, 0.0f, w);
    clipped.y = std::clamp(rect.y, 0.0f, h);
    // The right edge is clamped by itself and the left subtracted, so x = -10 with width 50
    // becomes x = 0 with width 40. A rect wholly outside ends with width 0 and is refused below.
    clipped.width = std::clamp(rect.x + rect.width, 0.0f, w) - clipped.x;
    clipped.height = std::clamp(rect.y + rect.height, 0.0f, h) - clipped.y;
    if (clipped.x != rect.x || clipped.y != rect.y || clipped.width != rect.width || clipped.height != rect.height)
        Log::Warning("Render",
            fmt::format("sprite rect ({}, {}, {}, {}) clipped to texture '{}' of {}x{}", rect.x, rect.y, rect.width,
                rect.height, texture->name, texture->Width(), texture->Height()));
    if (clipped.width <= 0.0f || clipped.height <= 0.0f) {
        Log::Error("Render", fmt::format("sprite rect on texture '{}' is empty", texture->name));
        return nullptr;
    }
    // The private constructor rules out make_shared.
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_texture = std::move(texture);
    sprite->_rect = clipped;
    sprite->_pivot = pivot;
    // Zero, negative and NaN scales all fail this comparison and become 100.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->name = sprite->_texture->name;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture)
{
    // Goes through Create so that a null texture is logged there.
    if (!texture)
        return Create(nullptr, {});
    const TextureRect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), whole);
}

Vector4 Sprite::UvRect() const
{
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    return Vector4{_rect.x / w, _rect.y / h, (_rect.x + _rect.width) / w, (_rect.y + _rect.height) / h};
}

Vector2 Sprite::Size() const
{
    return Vector2{_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit};
}

} // namespace Engine
