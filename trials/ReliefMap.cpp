/*
 * Computes terrain height at a point from repeating textures. The mask value becomes three weights
 * through two smooth steps, and the weights blend the heights of the three tiles. Callers get the
 * weights first and pass them to Height, so the mask is sampled once per point even when the
 * weights are needed elsewhere.
 */
#include "trials/ReliefMap.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace CodeBase::Logic::Trials {

float SampleRepeated(const Engine::Texture* texture, float u, float v)
{
    if (texture == nullptr)
        return 0.0f;
    // Subtracting the floor keeps the pattern continuous below zero: -0.25 becomes 0.75, not 0.25.
    const float fu = std::clamp(u - std::floor(u), 0.0f, 1.0f);
    const float fv = std::clamp(v - std::floor(v), 0.0f, 1.0f);
    const int width = texture->Width();
    const int height = texture->Height();
    // Texel centres sit at (i + 0.5) / size; neighbours wrap around the edges.
    const float x = fu * static_cast<float>(width) - 0.5f;
    const float y = fv * static_cast<float>(height) - 0.5f;
    const float x0f = std::floor(x);
    const float y0f = std::floor(y);
    const float tx = x - x0f;
    const float ty = y - y0f;
    // Near the low edge x falls to -0.5, so the left texel is -1. The remainder keeps the sign in
    // C++, hence the added size: -1 of 4 texels becomes 3.
    auto wrap = [](int i, int size) { return ((i % size) + size) % size; };
    const int x0 = wrap(static_cast<int>(x0f), width);
    const int y0 = wrap(static_cast<int>(y0f), height);
    const int x1 = wrap(x0 + 1, width);
    const int y1 = wrap(y0 + 1, height);
    const float a = texture->GetPixel(x0, y0).r;
    const float b = texture->GetPixel(x1, y0).r;
    const float c = texture->GetPixel(x0, y1).r;
    const float d = texture->GetPixel(x1, y1).r;
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

namespace {

float Smooth(float edge, float blend, float m)
{
    const float span = 2.0f * blend;
    float t = span > 0.0f ? (m - (edge - blend)) / span : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

ReliefMap::Weights ReliefMap::WeightsFor(float m) const
{
    const float low = Smooth(Lowland, Blend, m);
    const float high = Smooth(Highland, Blend, m);
    // Farms get what lies between the two steps. With the defaults, a mask value of 0.35 gives low
    // 0.5 and high 0, so half suburb and half farms.
    return Weights{1.0f - low, std::max(0.0f, low - high), high};
}

ReliefMap::Weights ReliefMap::WeightsAt(Engine::Vector2 point) const
{
    return WeightsFor(SampleRepeated(Mask.get(), point.x / MaskSize, point.y / MaskSize));
}

float ReliefMap::Height(Engine::Vector2 point, const Weights& w) const
{
    const float u = point.x / TileSize;
    const float v = point.y / TileSize;
    return w.Suburb * Suburb.HeightAt(u, v) + w.Farms * Farms.HeightAt(u, v) + w.Hills * Hills.HeightAt(u, v);
}

float ReliefMap::Amplitude() const
{
    // A tile's height is its sample minus one half, times its relief, so samples of 0..1 stay
    // within half the relief.
    return 0.5f * std::max({Suburb.Relief, Farms.Relief, Hills.Relief});
}

} // namespace CodeBase::Logic::Trials
