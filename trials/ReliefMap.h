#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/RenderFwd.h"

namespace CodeBase::Logic::Trials {

// The red channel of a bilinear sample of `texture` at the fractional parts of
// u and v, repeating; 0 without a texture.
float SampleRepeated(const Engine::Texture* texture, float u, float v);

// One kind of ground: a height texture repeated every TileSize metres, whose
// red channel 0..1 spans Relief metres around the ground's level.
struct ReliefTile {
    std::shared_ptr<Engine::Texture> Height;
    float Relief = 40.0f;

    float HeightAt(float u, float v) const { return (SampleRepeated(Height.get(), u, v) - 0.5f) * Relief; }
};

// The blend of suburb, farms and hills far below a sky track: a mask repeated
// every MaskSize metres picks the kind (low values suburb, middle farms, high
// hills, blended over Blend around each threshold), and each kind's tile gives
// the height.
struct ReliefMap {
    struct Weights {
        float Suburb = 1.0f;
        float Farms = 0.0f;
        float Hills = 0.0f;
    };

    std::shared_ptr<Engine::Texture> Mask;
    float MaskSize = 4000.0f;
    float Lowland = 0.35f;
    float Highland = 0.6f;
    float Blend = 0.06f;
    float TileSize = 1000.0f;
    ReliefTile Suburb;
    ReliefTile Farms;
    ReliefTile Hills;

    // The kinds' weights at a world point (x, z); they add up to 1.
    Weights WeightsAt(Engine::Vector2 point) const;
    // The blended height in metres around the level.
    float Height(Engine::Vector2 point, const Weights& weights) const;
    // Half the largest relief of the three tiles.
    float Amplitude() const;
    // The weights for a mask value (the smoothstep blend around each threshold).
    Weights WeightsFor(float maskValue) const;
};

} // namespace CodeBase::Logic::Trials
