#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"

namespace CodeBase::Logic::Track {

// Rebuilds one authored shape spline (the outline of a piece of scenery) once
// its object has started, so that whatever is generated along it stands
// where the object was put, not where the template was made.
class ShapeSplineRebuilder : public Engine::Component {
public:
    ShapeSplineRebuilder() = default;

    Engine::Spline* ShapeSpline() const { return _spline.Get(); }
    void SetSpline(Engine::Spline* spline) { _spline = Engine::MakeHandle(spline); }

    void Start() override;

private:
    Engine::Handle<Engine::Spline> _spline;
};

} // namespace CodeBase::Logic::Track
