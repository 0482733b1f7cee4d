/*
 * Stretches the gate's line across the road and reports where the gate stands; without a line,
 * fitting does nothing.
 */
#include "track/RaceGate.h"

#include "engine/scene/Object.h"

namespace CodeBase::Logic::Track {

void RaceGate::FitTo(float roadWidth)
{
    if (Engine::Object* line = _line.Get())
        line->GetTransform().SetLocalScale(Engine::Vector3(roadWidth, 1.0f, 1.0f));
}

Engine::Vector3 RaceGate::Position() const
{
    return GetTransform().Position();
}

} // namespace CodeBase::Logic::Track
