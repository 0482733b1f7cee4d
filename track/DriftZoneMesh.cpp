/*
 * Shows a drift zone as a strip whose fill is a single material value. Awake takes the generator
 * and the material the other methods work through, so it has to run first. Build maps the zone's
 * range to the strip's V coordinate and leaves the mesh to the road layer or the generator; after
 * that, progress touches the material alone.
 */
#include "track/DriftZoneMesh.h"

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/DriftZoneRoadLayer.h"

namespace CodeBase::Logic::Track {

void DriftZoneMesh::Awake()
{
    _generator = Engine::MakeHandle(GetComponent<Engine::SplineBlockGenerator>());
    if (auto* renderer = GetComponent<Engine::MeshRenderer>())
        _material = renderer->GetMaterial();
}

int DriftZoneMesh::BlockCountFor(double begin, double end, double arcLength, float blockLength)
{
    // Written as a negation so that a NaN bound also counts as an empty range.
    if (!(end > begin))
        return 0;
    // Rounding up keeps blocks from being longer than asked: 41 m at 4 m per block gives
    // ceil(10.25) = 11. Under the older rule 0.2 to 0.6 gives 0.4 / 0.045 = 8.9, so 9 groups or
    // 162 blocks.
    if (blockLength > LegacyBlocks)
        return std::max(MinBlocks, static_cast<int>(std::ceil(arcLength / blockLength)));
    // Halves to even, as the older strips were counted.
    return static_cast<int>(std::nearbyint((end - begin) / LegacySpan)) * LegacyGroupBlocks;
}

void DriftZoneMesh::Initialize(Engine::Spline* spline, double begin, double end, float roadWidth)
{
    Build(spline, begin, end, roadWidth);
    UpdateProgress(0.0f);
    if (Engine::SplineBlockGenerator* generator = _generator.Get())
        generator->SetEnabled(false);
}

void DriftZoneMesh::Build(Engine::Spline* spline, double begin, double end, float roadWidth)
{
    Engine::SplineBlockGenerator* generator = _generator.Get();
    if (!generator || !spline)
        return;
    // Set before the empty-range return, so Evaluate can sample the road even for a zone that
    // draws nothing.
    generator->SetSpline(spline);
    if (!(end > begin)) {
        if (const Engine::MeshPtr& mesh = generator->GetMesh())
            mesh->Clear();
        return;
    }
    const double span = end - begin;
    // Scale and offset stretch the zone's part of the spline to a V of 0 to 1. For 0.2 to 0.6 they
    // are 2.5 and -0.5, so 0.2 becomes 0 and 0.6 becomes 1.
    generator->SetUvScale(Engine::Vector2(1.0f, static_cast<float>(1.0 / span)));
    generator->SetUvOffset(Engine::Vector2(0.0f, static_cast<float>(-begin / span)));
    generator->SetClipRange(begin, end);
    if (generator->ChannelCount() == 1) {
        Engine::SplineBlockChannel& channel = generator->GetChannel(0);
        channel.minScale = Engine::Vector3(roadWidth + ExtraWidth, Thickness, 1.0f);
        channel.count = BlockCountFor(begin, end, spline->Length(begin, end), _blockLength);
        // The older rule can round a short zone to nothing: 0.01 / 0.045 = 0.22 gives 0 blocks.
        // This return also comes before the road layer is tried.
        if (channel.count <= 0) {
            if (const Engine::MeshPtr& mesh = generator->GetMesh())
                mesh->Clear();
            return;
        }
    }
    // Lying on the road's own facets, the layer is what the zone draws: the
    // strip is laid only where there is no road for the layer to lie on.
    if (auto* layer = GetComponent<DriftZoneRoadLayer>(); layer && layer->Build(begin, end, roadWidth))
        return;
    generator->Rebuild();
}

void DriftZoneMesh::UpdateProgress(float progress)
{
    if (_material)
        _material->SetFloat(FillProperty, progress);
}

Engine::SplineSample DriftZoneMesh::Evaluate(double percent) const
{
    if (const Engine::SplineBlockGenerator* generator = _generator.Get()) {
        if (const Engine::Spline* spline = generator->GetSpline())
            return spline->Evaluate(percent);
    }
    return {};
}

void DriftZoneMesh::Rebuild()
{
    if (Engine::SplineBlockGenerator* generator = _generator.Get())
        generator->Rebuild();
}

} // namespace CodeBase::Logic::Track
