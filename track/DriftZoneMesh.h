#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplineFwd.h"
#include "engine/spline/SplineSample.h"

namespace CodeBase::Logic::Track {

// The strip that shows a drift zone on the road and fills from its start to
// its end as the player's car advances: tiled blocks along the part's spline
// between the zone's two parameters, built once when the zone is
// initialised, its fill passed to the material as "_FillValue".
//
// Companions on the same object: the block generator, and a renderer whose
// own material copy the strip takes when it wakes. With a DriftZoneRoadLayer
// too, the layer is drawn wherever it has a road to lie on, and the strip is
// then not laid at all.
//
// Block count of a one-channel generator: with a block length above 0, one
// block per that many metres of the zone (at least 1); otherwise the older
// rule, (end - begin) / 0.045 rounded half to even, times 18. A generator with
// several channels keeps its authored widths and counts. A zone whose range is
// empty (end at or before begin) or that gets no block builds nothing.
class DriftZoneMesh : public Engine::Component {
public:
    static constexpr const char* FillProperty = "_FillValue";
    static constexpr float LegacyBlocks = 0.0f; // block length at or below which the older rule counts
    static constexpr int MinBlocks = 1;
    static constexpr double LegacySpan = 0.045; // spline parameter per group of the older rule
    static constexpr int LegacyGroupBlocks = 18;
    static constexpr float ExtraWidth = 0.45f; // metres wider than the road
    static constexpr float Thickness = 1.42f;

    // Metres per block (0: the older count rule); negative values count as 0.
    void SetBlockLength(float metres) { _blockLength = metres > 0.0f ? metres : 0.0f; }
    float BlockLength() const { return _blockLength; }

    // Build, fill 0, then the generator is switched off for good.
    void Initialize(Engine::Spline* spline, double begin, double end, float roadWidth);
    void Build(Engine::Spline* spline, double begin, double end, float roadWidth);
    void UpdateProgress(float progress);
    // The generator's spline sample at a spline parameter.
    Engine::SplineSample Evaluate(double percent) const;
    void Rebuild();

    Engine::SplineBlockGenerator* Generator() const { return _generator.Get(); }
    const Engine::MaterialPtr& Material() const { return _material; }
    // Blocks the single-channel rule gives (0 for an empty range).
    static int BlockCountFor(double begin, double end, double arcLength, float blockLength);

    void Awake() override;

private:
    Engine::Handle<Engine::SplineBlockGenerator> _generator;
    Engine::MaterialPtr _material;
    float _blockLength = 0.0f;
};

} // namespace CodeBase::Logic::Track
