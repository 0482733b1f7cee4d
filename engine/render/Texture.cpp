/*
 * Holds RGBA8 pixels in one byte vector, bottom row first, and fills it from a colour, an image
 * file or encoded bytes. Load reads a file and hands its bytes to Decode, which validates the
 * header, decodes through stb_image, flips the rows and passes them to SetPixels32. Bad image data
 * gives a log line and null, while wrong sizes passed by calling code throw. Single-pixel edits
 * leave the version alone; replacing the whole buffer raises it.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Engine {

namespace {

// Clamps before scaling, so 2.0 becomes 255 instead of wrapping, and rounds to nearest: 0.5 gives
// 127.5, stored as 128.
std::uint8_t ToByte(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

} // namespace

Texture::Texture(int width, int height, const Color& fill)
    : _width(width)
    , _height(height)
{
    // Checked before the resize, so a negative side never turns into a huge unsigned size. At the
    // upper limit the buffer takes 8192 * 8192 * 4 bytes, or 256 MiB.
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize)
        throw std::invalid_argument(fmt::format("Texture: size {}x{} outside 1..{}", width, height, MaxSize));
    _pixels.resize(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    // One pixel, then the filled part copied onto the rest, doubling each time:
    // generated textures run to megapixels and a pixel-by-pixel fill showed up
    // in start-up.
    std::copy(std::begin(rgba), std::end(rgba), _pixels.begin());
    for (std::size_t filled = 4; filled < _pixels.size();) {
        // The chunk never exceeds what is already filled, so source and target cannot overlap, and
        // the last copy is cut to fit. A 3x5 texture has 60 bytes: filled goes 4, 8, 16, 32, then
        // a final chunk of 28.
        const std::size_t chunk = std::min(filled, _pixels.size() - filled);
        std::copy_n(_pixels.begin(), chunk, _pixels.begin() + static_cast<std::ptrdiff_t>(filled));
        filled += chunk;
    }
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Render", fmt::format("texture {} cannot be opened", file.string()));
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Decode(bytes, file.string());
    // Decode named the texture after the whole path, which suits its log lines; on success the
    // name becomes the bare stem, "tiny" for "tiny.png".
    if (texture)
        texture->name = file.stem().string();
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> encoded, std::string_view nameForLog)
{
    // stb_image takes the length as an int, so a larger buffer would not survive the casts below.
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Error("Render", fmt::format("texture {}: no image data", nameForLog));
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    // Check the header first so a hostile size never reaches the allocator.
    if (stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels) == 0) {
        Log::Error("Render", fmt::format("texture {}: not a readable image ({})", nameForLog, stbi_failure_reason()));
        return nullptr;
    }
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize) {
        Log::Error("Render", fmt::format("texture {}: size {}x{} outside 1..{}", nameForLog, width, height, MaxSize));
        return nullptr;
    }
    // The final 4 asks for RGBA output whatever the file holds; channels receives the file's own
    // count and does not describe this buffer.
    stbi_uc* decoded
        = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        Log::Error("Render", fmt::format("texture {}: corrupt image ({})", nameForLog, stbi_failure_reason()));
        return nullptr;
    }
    // Made small and then given the decoded rows: filling it first only to
    // overwrite every pixel cost as much as copying them.
    auto texture = std::make_shared<Texture>(1, 1);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(stride * height);
    for (int row = height - 1; row >= 0; --row) { // files run top-down, textures bottom-up
        const stbi_uc* begin = decoded + stride * static_cast<std::size_t>(row);
        pixels.insert(pixels.end(), begin, begin + stride);
    }
    stbi_image_free(decoded);
    // The size has to be set before SetPixels32, which compares the byte count with it; against
    // the initial 1x1 it would throw for anything but 4 bytes.
    texture->_width = width;
    texture->_height = height;
    texture->SetPixels32(std::move(pixels));
    texture->name = std::string(nameForLog);
    return texture;
}

Color Texture::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    // Row-major, four bytes per pixel: in a texture 4 wide, pixel (3, 1) starts at byte (1 * 4 +
    // 3) * 4 = 28.
    const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    return Color{_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& color)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    _pixels[i] = ToByte(color.r);
    _pixels[i + 1] = ToByte(color.g);
    _pixels[i + 2] = ToByte(color.b);
    _pixels[i + 3] = ToByte(color.a);
}

// The size is checked before anything changes, so a throw leaves the old pixels in place. It
// raises the version itself, so no Apply() is needed afterwards.
void Texture::SetPixels32(std::vector<std::uint8_t> rgba)
{
    if (rgba.size() != static_cast<std::size_t>(_width) * _height * 4)
        throw std::invalid_argument(
            fmt::format("Texture::SetPixels32: {} bytes for a {}x{} texture", rgba.size(), _width, _height));
    _pixels = std::move(rgba);
    ++_version;
}

} // namespace Engine
