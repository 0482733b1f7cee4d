/*
 * Splits the road at the part's gaps and builds a separate collision piece for each stretch, all
 * following the same spline. Construct needs the spline and piece template set beforehand; lacking
 * either, it logs an error and builds nothing.
 */
#include "track/RacePartRoadCollider.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "track/RoadGaps.h"
#include "track/SplineRoadCollider.h"

namespace CodeBase::Logic::Track {

void RacePartRoadCollider::Construct(float roadWidth)
{
    Engine::Spline* spline = _spline.Get();
    if (!spline || !_piece) {
        Engine::Log::Error("Track", "race part '" + GetObject()->Name() + "' has no road spline or collider piece");
        return;
    }
    const RoadGaps* gaps = GetObject()->GetComponentInChildren<RoadGaps>(true);
    const std::vector<RoadSegment> stretches = gaps ? gaps->Segments() : WholeRoad;
    // Uniform sampling is a setting of the gaps component, so a part without one passes false.
    const bool uniform = gaps && gaps->UniformSample();

    Engine::Transform* parentTransform = spline->GetTransform().Parent();
    // A spline without a parent falls back to this component's own object.
    Engine::Object* parent = parentTransform ? &parentTransform->GetObject() : GetObject();
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const RoadSegment& stretch = stretches[i];
        Engine::Object* piece = GetWorld().Instantiate(*_piece, parent);
        if (piece && i < _stretchTags.size())
            piece->SetTag(_stretchTags[i]);
        if (auto* collider = piece ? piece->GetComponent<SplineRoadCollider>() : nullptr)
            collider->Construct(spline, roadWidth, stretch, uniform);
    }
}

} // namespace CodeBase::Logic::Track
