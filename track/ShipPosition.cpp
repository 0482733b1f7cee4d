/*
 * Keeps handles to the candidate points and moves the ship to a random one on Awake.
 */
#include "track/ShipPosition.h"

namespace CodeBase::Logic::Track {

ShipPosition::ShipPosition(Engine::Random& random, std::vector<Engine::Object*> points)
    : _random(random)
{
    for (Engine::Object* point : points)
        _points.push_back(Engine::MakeHandle(point));
}

void ShipPosition::Awake()
{
    if (_points.empty())
        return;
    // The upper bound must be exclusive: three points give 0, 1 or 2.
    const int pick = _random.Range(0, static_cast<int>(_points.size()));
    const Engine::Object* point = _points[static_cast<std::size_t>(pick)].Get();
    // If the picked point is gone the ship stays put; no second pick is made.
    if (!point)
        return;
    GetTransform().SetLocalPosition(point->GetTransform().LocalPosition());
    GetTransform().SetRotation(point->GetTransform().Rotation());
}

} // namespace CodeBase::Logic::Track
