/*
 * Sizes the painted lines under this object, builds or borrows their meshes and then drops the
 * generators. Sizes and sharing have to be set before Initialize, because the later calls work
 * through the generators it destroys.
 */
#include "track/RoadMarkings.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineDoubleLineGenerator.h"
#include "track/TrackPartTemplate.h"

namespace CodeBase::Logic::Track {

void RoadMarkings::UpdateLinesSize()
{
    // Restarts on the right at every call, so the order of the children decides the sides: width
    // 19 gives +9.5, then -9.5.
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
    const auto lines = GetObject()->GetComponentsInChildren<Engine::SplineDoubleLineGenerator>(true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Engine::SplineDoubleLineGenerator& line = *lines[i];
        const Engine::Spline* road = line.GetSpline();
        if (_made && road && TrackPartTemplate::StandsAtOrigin(road->GetTransform())
            && TrackPartTemplate::StandsAtOrigin(line.GetTransform())) {
            // The index is part of the key, so copies sharing a key must hold their lines in the
            // same order.
            line.ShowShared(_made->MeshMadeAtOrigin(_key + "/" + std::to_string(i), [&line] {
                line.Rebuild();
                return line.GetMesh();
            }));
        } else {
            line.Rebuild();
        }
    }
    // Kept apart from the loop above, which still builds through these pointers.
    for (auto* line : lines)
        GetWorld().Destroy(line);
    _made = nullptr;
}

void RoadMarkings::ShareThrough(const TrackPartTemplate* made, std::string key)
{
    _made = made;
    _key = std::move(key);
}

} // namespace CodeBase::Logic::Track
