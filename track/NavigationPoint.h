#pragma once

#include "track/INavigationPoint.h"

namespace CodeBase::Logic::Track {

// The route's first point, at the start gate: it always leads to the first
// waypoint and adds no sideways offset.
class NavigationPoint final : public INavigationPoint {
public:
    NavigationPoint(const Engine::Vector3& position, const Engine::Vector3& direction, INavigationPoint* next)
        : _next(next)
        , _direction(direction)
        , _position(position)
    {
    }

    Engine::Vector3 Position() override { return _position; }
    int Index() const override { return 0; }
    float ExtraRadius() const override { return 0.0f; }
    INavigationPoint* GetNext(bool) override { return _next; }
    Engine::Vector3 RandomOffset() override { return Engine::Vector3::Zero(); }
    const Engine::Vector3& Direction() const { return _direction; }

private:
    INavigationPoint* _next;
    Engine::Vector3 _direction;
    Engine::Vector3 _position;
};

} // namespace CodeBase::Logic::Track
