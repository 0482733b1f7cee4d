/*
 * Works out where to aim at a waypoint and which waypoint follows. The aim is computed on first
 * request and then kept, so later changes to links or offsets show only after DefineTargetPosition
 * runs again; the successor is chosen afresh at each GetNext.
 */
#include "track/NavigationPathPoint.h"

#include <algorithm>

#include "engine/random/Random.h"

namespace CodeBase::Logic::Track {

NavigationPathPoint::NavigationPathPoint(Engine::Random& random, const Engine::Vector3& position,
    const Engine::Vector3& forward, const Engine::Vector3& right)
    : _random(&random)
    , _position(position)
    , _forward(forward)
    , _right(right)
{
}

void NavigationPathPoint::Start()
{
    // A missing main link is pushed as null too, so GetNext can answer null after Start.
    _nextPoints = _alternatives;
    _nextPoints.push_back(_next);
}

Engine::Vector3 NavigationPathPoint::DefineTargetPosition()
{
    _targetPosition = _next ? _position + TurnOffset() : _position;
    _hasTarget = true;
    return _targetPosition;
}

Engine::Vector3 NavigationPathPoint::TurnOffset()
{
    if (_customOffset != 0.0f) {
        _offsetValue = _customOffset;
        return _right * _customOffset;
    }
    const Engine::Vector3 span = _next->WorldPosition() - _position;
    const float length = span.Magnitude();
    const Engine::Vector3 direction = length > MinDirection ? span / length : Engine::Vector3::Zero();
    const float angle = Engine::SignedAngleAboutUp(_forward, direction);
    // A bend of 8 degrees shifts the aim 3.2 m and one of 20 degrees is held at 4.5 m; at 4
    // degrees the 1.6 m is kept as the offset value but not applied.
    const float value = std::clamp(angle * TurnOffsetPerDegree, -MaxTurnOffset, MaxTurnOffset);
    _offsetValue = value;
    // A bend to the right moves the aim to the right: the inside of the bend.
    return std::abs(value) > MinTurnOffset ? _right * value : Engine::Vector3::Zero();
}

Engine::Vector3 NavigationPathPoint::Position()
{
    if (!_hasTarget)
        DefineTargetPosition();
    return _targetPosition;
}

INavigationPoint* NavigationPathPoint::GetNext(bool shortcut)
{
    if (shortcut && _shortcut)
        return _shortcut;
    if (_nextPoints.empty())
        return _next;
    // Even a single successor uses up a draw from the shared generator; a shortcut taken above
    // does not.
    const int pick = _random->Range(0, static_cast<int>(_nextPoints.size()));
    return _nextPoints[static_cast<std::size_t>(pick)];
}

Engine::Vector3 NavigationPathPoint::RandomOffset()
{
    return _right * _random->Range(-RandomOffsetRange, RandomOffsetRange);
}

} // namespace CodeBase::Logic::Track
