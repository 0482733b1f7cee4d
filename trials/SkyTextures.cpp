/*
 * Paints two textures on the CPU from integer hashes, so equal arguments give equal noise and no
 * state is kept between calls. Hash supplies the randomness, Smooth eases the blends and Byte
 * quantises the result. The cloud painter first fills separate float planes for mask and light,
 * cell by cell, and packs them into RGBA bytes only at the end. The noise painter finishes each
 * pixel in one go by summing octaves. Both return a newly made texture holding the finished
 * pixels.
 */
#include "trials/SkyTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace CodeBase::Logic::Trials {

namespace {

// A small integer hash: reproducible everywhere, no generator state to share.
float Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps on overflow, which the mixing relies on; signed integers here
    // would be undefined behaviour.
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

float Smooth(float t)
{
    // Expects t within 0..1. The slope is zero at both ends, so neighbouring blends join without a
    // visible crease.
    return t * t * (3.0f - 2.0f * t);
}

std::uint8_t Byte(float v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::shared_ptr<Engine::Texture> SkyTextures::CloudAtlas(const SpriteCloudStyle& style, int cellSize, int seed)
{
    const int columns = std::max(style.Columns, 1);
    const int rows = std::max(style.Rows, 1);
    const int width = columns * cellSize;
    const int height = rows * cellSize;
    // Zero-filled, so cells the loop skips end up fully transparent black.
    std::vector<float> alpha(static_cast<std::size_t>(width * height), 0.0f);
    std::vector<float> light(static_cast<std::size_t>(width * height), 0.0f);

    // The second condition stops at the end of the grid when the style asks for more cells than
    // fit.
    for (int cell = style.FirstCell; cell < style.FirstCell + style.CellCount && cell < columns * rows; ++cell) {
        // Cells count from the top left; texture rows from the bottom.
        const int cx = (cell % columns) * cellSize;
        // With 4 columns, 3 rows and 64-pixel cells, cell 5 starts at x 64, y 64, and cell 0 at y
        // 128.
        const int cy = (rows - 1 - cell / columns) * cellSize;
        const auto s = static_cast<std::uint32_t>(seed * 131 + cell);
        // Hash stays below 1, so this gives 5 to 9 puffs.
        const int puffs = 5 + static_cast<int>(Hash(s, 1, 7) * 5.0f);
        struct Puff {
            float x, y, r;
        };
        std::vector<Puff> shape;
        for (int i = 0; i < puffs; ++i) {
            const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(puffs);
            const float x = 0.18f + 0.64f * along + (Hash(s, 10 + i, 3) - 0.5f) * 0.08f;
            // Puffs are tallest in the middle: a cumulus, not a sausage.
            const float hump = std::sin(along * 3.14159265f);
            // The radius is always above 0.1, so the divisions by it below cannot hit zero.
            const float r = 0.1f + 0.13f * hump + Hash(s, 20 + i, 5) * 0.05f;
            const float y = 0.3f + r * 0.55f + hump * 0.08f;
            shape.push_back({x, y, r});
        }
        for (int py = 0; py < cellSize; ++py) {
            for (int px = 0; px < cellSize; ++px) {
                const float u = (static_cast<float>(px) + 0.5f) / static_cast<float>(cellSize);
                const float v = (static_cast<float>(py) + 0.5f) / static_cast<float>(cellSize);
                float density = 0.0f;
                float top = 0.0f;
                for (const Puff& p : shape) {
                    const float dx = (u - p.x) / p.r;
                    const float dy = (v - p.y) / p.r;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    const float inside = std::clamp(1.0f - d, 0.0f, 1.0f);
                    // Taking the maximum merges overlapping puffs without exceeding 1. The factor
                    // 2.2 makes a puff solid out to about 0.55 of its radius and fades it beyond.
                    density = std::max(density, Smooth(std::min(inside * 2.2f, 1.0f)));
                    // Light falls from above: a puff is bright over its upper half.
                    top = std::max(top, inside > 0.0f ? std::clamp(0.55f + dy * 0.45f, 0.0f, 1.0f) : 0.0f);
                }
                // A flattish base, and a rim that frays with a little noise.
                const float base = Smooth(std::clamp((v - 0.26f) / 0.08f, 0.0f, 1.0f));
                // The integer division gives each 3 x 3 pixel block one shared value, between 0.85
                // and 1.
                const float fray = 0.85f + 0.15f * Hash(static_cast<std::uint32_t>(px / 3), static_cast<std::uint32_t>(py / 3), s);
                // Fades the mask over the outer 4% of the cell, so filtering does not bleed one
                // cloud into the next cell.
                const float edge = std::clamp(std::min({u, 1.0f - u, v, 1.0f - v}) / 0.04f, 0.0f, 1.0f);
                const std::size_t index = static_cast<std::size_t>((cy + py) * width + cx + px);
                alpha[index] = density * base * fray * edge;
                light[index] = std::clamp(0.35f + 0.65f * top, 0.0f, 1.0f);
            }
        }
    }

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        pixels[i * 4] = Byte(light[i]);
        pixels[i * 4 + 1] = Byte(light[i]);
        pixels[i * 4 + 2] = Byte(light[i]);
        pixels[i * 4 + 3] = Byte(alpha[i]);
    }
    auto texture = std::make_shared<Engine::Texture>(width, height);
    texture->name = "CloudAtlas";
    texture->wrapMode = Engine::WrapMode::Clamp;
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return texture;
}

std::shared_ptr<Engine::Texture> SkyTextures::Noise(int size, int cells, int octaves, float contrast, int seed)
{
    // Bounds the allocation and keeps the divisions by size valid.
    size = std::clamp(size, 1, Engine::Texture::MaxSize);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float value = 0.0f;
            float weight = 0.0f;
            float amplitude = 1.0f;
            int period = std::max(cells, 1);
            for (int o = 0; o < std::max(octaves, 1); ++o) {
                const float fx = static_cast<float>(x) / static_cast<float>(size) * static_cast<float>(period);
                const float fy = static_cast<float>(y) / static_cast<float>(size) * static_cast<float>(period);
                const int x0 = static_cast<int>(std::floor(fx));
                const int y0 = static_cast<int>(std::floor(fy));
                const float tx = Smooth(fx - static_cast<float>(x0));
                const float ty = Smooth(fy - static_cast<float>(y0));
                // Lattice points wrap at the period, so the texture tiles.
                auto at = [&](int i, int j) {
                    // The octave number enters the seed, so each octave draws its own lattice
                    // values.
                    return Hash(static_cast<std::uint32_t>(((i % period) + period) % period),
                        static_cast<std::uint32_t>(((j % period) + period) % period),
                        static_cast<std::uint32_t>(seed * 31 + o));
                };
                // At size 256 with 8 cells, x = 255 gives fx of about 7.97; its right neighbour,
                // 8, wraps to 0 and meets the opposite edge.
                const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
                value += amplitude * ((a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty);
                weight += amplitude;
                amplitude *= 0.5f;
                // Doubling keeps the period whole, which tiling needs at every octave.
                period *= 2;
            }
            // Dividing by the summed amplitudes, 1.75 for three octaves, brings the value back to
            // 0..1.
            float v = value / weight;
            // Stretches around mid-grey: contrast 2 turns 0.7 into 0.9.
            v = std::clamp((v - 0.5f) * contrast + 0.5f, 0.0f, 1.0f);
            const std::size_t i = static_cast<std::size_t>((y * size + x) * 4);
            pixels[i] = pixels[i + 1] = pixels[i + 2] = Byte(v);
            pixels[i + 3] = 255;
        }
    }
    auto texture = std::make_shared<Engine::Texture>(size, size);
    texture->name = "ReliefNoise";
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return texture;
}

} // namespace CodeBase::Logic::Trials
