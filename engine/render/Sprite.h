#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace Engine {

// A rectangle of texture pixels, counted from the bottom-left corner.
struct TextureRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A picture cut out of a texture: UI images and flag icons draw these. The pivot
// is the point the sprite is placed by, in fractions of its rect (0.5, 0.5 = centre).
class Sprite {
public:
    // The rect is clipped to the texture (with a log line when it had to be);
    // a null texture or an empty rect gives null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const TextureRect& rect,
        const Vector2& pivot = Vector2{0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    std::string name;

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    const TextureRect& Rect() const { return _rect; }
    const Vector2& Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }

    // Texture coordinates of the rect: (uMin, vMin, uMax, vMax).
    Vector4 UvRect() const;
    // Size in world units (pixels / pixelsPerUnit).
    Vector2 Size() const;

private:
    Sprite() = default;

    std::shared_ptr<Texture> _texture;
    TextureRect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace Engine
