#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Logic::Track {

// The gate line across a part's road (the start gate on the first part). Its
// line model is 1 m wide at scale 1 and is stretched to the road width.
class RaceGate : public Engine::Component {
public:
    RaceGate() = default;

    Engine::Object* Line() const { return _line.Get(); }
    void SetLine(Engine::Object* line) { _line = Engine::MakeHandle(line); }

    // The line's local scale becomes (roadWidth, 1, 1).
    void FitTo(float roadWidth);
    // World position of the gate's object.
    Engine::Vector3 Position() const;

private:
    Engine::Handle<Engine::Object> _line;
};

} // namespace CodeBase::Logic::Track
