/*
 * Steers a rival's speed factor by comparing both cars' distances along a road spline. Each
 * SpeedScale call moves the stored correction part of the way to TargetCorrection, so how quickly
 * it settles depends on how often it is called.
 */
#include "trials/RendezvousPace.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace CodeBase::Trials {

RendezvousPace::RendezvousPace(
    Engine::Spline& road, Engine::Object& player, Engine::Object& rival, RendezvousRules rules)
    : _road(Engine::MakeHandle(&road))
    , _player(Engine::MakeHandle(&player))
    , _rival(Engine::MakeHandle(&rival))
    , _rules(rules)
{
}

float RendezvousPace::MetresOf(const Engine::Object& car) const
{
    const Engine::Spline& road = *_road.Get();
    const double t = road.Project(car.GetTransform().Position(), ProjectionSubdivisions, 0.0, 1.0);
    return static_cast<float>(road.Length(0.0, t));
}

float RendezvousPace::TargetCorrection() const
{
    const Engine::Object* player = _player.Get();
    const Engine::Object* rival = _rival.Get();
    // Returning the current correction makes the difference in SpeedScale zero, so the pace holds.
    if (!_road.Get() || !player || !rival)
        return _correction;
    const float a = MetresOf(*player);
    if (!_rules.Covers(a))
        return NoCorrection;
    const float b = MetresOf(*rival);
    // With a gap of 20, a response of 40 and a rival 30 m ahead, this is 1 - 10 / 40 = 0.75.
    const float target = 1.0f - (b - a - _rules.Gap) / _rules.Response;
    return std::clamp(target, 1.0f - _rules.MaxCorrection, 1.0f + _rules.MaxCorrection);
}

float RendezvousPace::SpeedScale(float ownScale)
{
    _correction += (TargetCorrection() - _correction) * Smoothing;
    return _correction * ownScale;
}

} // namespace CodeBase::Trials
