/*
 * Steers a driver along the route by holding a pair of waypoints, the one left behind and the one
 * ahead, and an aim point near the latter. Initialize must run first, since it fills the pair from
 * the route; Update then moves the pair on by at most one step per call, and Direction reads the
 * stored car position and aim.
 */
#include "track/TrackNavigator.h"

namespace CodeBase::Logic::Track {

TrackNavigator::TrackNavigator(const TrackRoute& route)
    : _route(&route)
{
}

void TrackNavigator::Initialize(const Engine::Vector3& carPosition)
{
    _carPosition = carPosition;
    _current = _route->GetClosestPointTo(carPosition);
    _target = _current->GetNext(false);
    if (IsTargetReached())
        Advance();
    UpdateTargetPosition();
}

void TrackNavigator::Update(const Engine::Vector3& carPosition)
{
    _carPosition = carPosition;
    if (!IsTargetReached())
        return;
    Advance();
    UpdateTargetPosition();
    // Going from index 3 to 6 clears the flag, while 3 to 4 keeps it for a later branch.
    if (_target && _current && _target->Index() - _current->Index() > 1)
        _shortcut = false;
}

bool TrackNavigator::IsTargetReached() const
{
    if (!_target)
        return false;
    // Reached once the car is at least as close to the target as to the point
    // it came from, the target's extra radius (squared) in its favour.
    const float fromCurrent = (_carPosition - _current->Position()).SqrMagnitude();
    const float radius = _target->ExtraRadius();
    const float toTarget = (_carPosition - _target->Position()).SqrMagnitude() - radius * radius;
    // Equality counts as reached: with points 10 m apart, the switch comes at 5 m, or at 4.2 m
    // with a radius of 4.
    return !(fromCurrent < toTarget);
}

void TrackNavigator::Advance()
{
    if (INavigationPoint* next = _target->GetNext(_shortcut)) {
        _current = _target;
        _target = next;
    }
}

void TrackNavigator::UpdateTargetPosition()
{
    INavigationPoint* aim = _target ? _target : _current;
    if (aim)
        _targetPosition = aim->Position() + aim->RandomOffset();
}

Engine::Vector3 TrackNavigator::Direction() const
{
    const Engine::Vector3 span = _targetPosition - _carPosition;
    const float length = span.Magnitude();
    return length > MinDirection ? span / length : Engine::Vector3::Zero();
}

} // namespace CodeBase::Logic::Track
