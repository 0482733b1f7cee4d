#include "track/RoadMarkings.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineDoubleLineGenerator.h"

namespace CodeBase::Logic::Track {

void RoadMarkings::UpdateLinesSize()
{
    float sign = 1.0f;
    for (auto* line : GetObject()->GetComponentsInChildren<Engine::SplineDoubleLineGenerator>(true)) {
        line->SetWidth(_lineWidth);
        line->SetOffset(Engine::Vector3(_width * 0.5f * sign, VerticalOffset, 0.0f));
        sign = -sign;
    }
}

void RoadMarkings::RebuildLines()
{
    for (auto* line : GetObject()->GetComponentsInChildren<Engine::SplineDoubleLineGenerator>(true))
        line->Rebuild();
}

void RoadMarkings::Initialize()
{
    RebuildLines();
    for (auto* line : GetObject()->GetComponentsInChildren<Engine::SplineDoubleLineGenerator>(true))
        GetWorld().Destroy(line);
}

} // namespace CodeBase::Logic::Track
