#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "engine/spline/Spline.h"
#include "track/ITrackPartRoadCollider.h"
#include "track/RoadSegment.h"

namespace CodeBase::Logic::Track {

// The road collision of a race part: one collision piece (an instance of the
// piece template, which carries a SplineRoadCollider) per road stretch
// between the part's gaps, or one for the whole road without gaps.
class RacePartRoadCollider : public Engine::Component, public ITrackPartRoadCollider {
public:
    static inline const std::vector<RoadSegment> WholeRoad{RoadSegment(0.0f, 1.0f)};

    RacePartRoadCollider() = default;

    void SetRoadSpline(Engine::Spline* spline) { _spline = Engine::MakeHandle(spline); }
    void SetPiecePrefab(std::shared_ptr<const Engine::Template> piece) { _piece = std::move(piece); }
    // Tags of the pieces by stretch, in road order (a bonus platform's landing
    // is "finish_road"); a stretch past the list keeps the template's tag.
    void SetStretchTags(std::vector<std::string> tags) { _stretchTags = std::move(tags); }

    // Instantiates the pieces under the road spline's parent object.
    void Construct(float roadWidth) override;

private:
    Engine::Handle<Engine::Spline> _spline;
    std::shared_ptr<const Engine::Template> _piece;
    std::vector<std::string> _stretchTags;
};

} // namespace CodeBase::Logic::Track
