#pragma once

#include "engine/math/Vector3.h"
#include "track/TrackRoute.h"

namespace CodeBase::Logic::Track {

// One computer driver's follower of the route: the waypoint it comes from,
// the one it heads for and where exactly it aims (the target plus a fresh
// sideways offset at every step along the route).
//
//     TrackNavigator navigator(route);
//     navigator.Initialize(car.Position());
//     each physics step: navigator.Update(car.Position()); steer by navigator.Direction();
//
// Setting Shortcut sends the next step through an authored shortcut; the flag
// clears itself after a step that skipped at least one index. The route must
// outlive the navigator.
class TrackNavigator {
public:
    static constexpr float MinDirection = 0.00001f;

    explicit TrackNavigator(const TrackRoute& route);

    void Initialize(const Engine::Vector3& carPosition);
    void Update(const Engine::Vector3& carPosition);

    // Towards the aim from the last car position, unit length; zero when the
    // car stands on it.
    Engine::Vector3 Direction() const;
    const Engine::Vector3& TargetPosition() const { return _targetPosition; }
    bool Shortcut() const { return _shortcut; }
    void SetShortcut(bool shortcut) { _shortcut = shortcut; }

    INavigationPoint* Current() const { return _current; }
    INavigationPoint* Target() const { return _target; }

private:
    bool IsTargetReached() const;
    void Advance();
    void UpdateTargetPosition();

    const TrackRoute* _route;
    INavigationPoint* _current = nullptr;
    INavigationPoint* _target = nullptr;
    Engine::Vector3 _carPosition{0.0f, 0.0f, 0.0f};
    bool _shortcut = false;
    Engine::Vector3 _targetPosition{0.0f, 0.0f, 0.0f};
};

} // namespace CodeBase::Logic::Track
