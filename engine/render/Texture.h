#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// An RGBA8 image for shaders and sprites, loaded from a file or generated at run
// time. Pixel (0, 0) is the bottom-left corner, as texture coordinates count;
// files (top row first) are flipped on load. Edits take effect on the GPU after
// Apply(), which bumps Version() so the backend re-uploads.
class Texture {
public:
    // Largest side accepted from a file or a constructor; larger asks are refused.
    static constexpr int MaxSize = 8192;

    // A width x height texture filled with `fill`. Throws std::invalid_argument
    // for a side below 1 or above MaxSize.
    Texture(int width, int height, const Color& fill = Color{1.0f, 1.0f, 1.0f, 1.0f});

    // Decodes a PNG / JPEG / TGA / BMP file. Null, with a log line naming the file
    // and the reason, when it is missing, corrupt or too large.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // The same from bytes already in memory; `nameForLog` names the source.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> encoded, std::string_view nameForLog);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Pixels outside the texture: GetPixel returns transparent black, SetPixel ignores.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Replaces every pixel: RGBA8, bottom row first, width*height*4 bytes (throws
    // std::invalid_argument on another size).
    void SetPixels32(std::vector<std::uint8_t> rgba);
    const std::vector<std::uint8_t>& Pixels32() const { return _pixels; }

    // Publishes the edits made since the last call.
    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }

private:
    int _width = 1;
    int _height = 1;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Engine
