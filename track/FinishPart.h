#pragma once

#include "engine/scene/Component.h"
#include "track/ITrackPartLocation.h"

namespace CodeBase::Logic::Track {

// Placement of the last part: 1 cm below the chain position; the chain ends
// at the placed position itself, which is the track's finish position.
//
// A spline keeps its world curve until it is rebuilt, so after moving the
// part every spline below it is rebuilt; otherwise a finish road would still
// answer from where the template was made.
class FinishPart : public Engine::Component, public ITrackPartLocation {
public:
    static constexpr float VerticalOffset = -0.01f;

    FinishPart() = default;

    Engine::Vector3 UpdatePosition(const Engine::Vector3& position) override;
};

} // namespace CodeBase::Logic::Track
