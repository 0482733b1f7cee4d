/*
 * Turns a section point, given as across and up, into a world position or normal on one curb
 * frame, lifting it onto the road's top face. The point goes out from the centre line first, then
 * along the up direction by its own height plus the face's lift. Derived rings are new values, so
 * the source ring stays unchanged.
 */
#include "track/CurbRing.h"

#include <algorithm>

namespace CodeBase::Logic::Track {

using Engine::Vector3;

namespace {

constexpr float FlatEdge = 1e-5f;

} // namespace

CurbRing::CurbRing(const Vector3& center, const Vector3& forward, const Vector3& outward, const Vector3& up,
    float halfWidth, float roadDistance, float curbDistance, int stripe, const RoadTop& road)
    : _center(center)
    , _forward(forward)
    , _outward(outward)
    , _up(up)
    , _halfWidth(halfWidth)
    , _roadDistance(roadDistance)
    , _curbDistance(curbDistance)
    , _stripe(stripe)
    , _road(road)
{
}

Vector3 CurbRing::GroundAt(float across) const
{
    return _center + _outward * (_halfWidth + across);
}

float CurbRing::LiftAt(float across) const
{
    return _road.LiftAt(GroundAt(across), _up);
}

Vector3 CurbRing::PointAt(const Engine::Vector2& profile) const
{
    const Vector3 ground = GroundAt(profile.x);
    // The lift is read at the same ground point the result starts from, so a height of 0 lands on
    // the face itself.
    return ground + _up * (profile.y + _road.LiftAt(ground, _up));
}

Vector3 CurbRing::NormalOf(const Engine::Vector2& from, const Engine::Vector2& to) const
{
    // Rotates the edge a quarter turn. From (0.02, 0.08) down to (0.02, -1) the across change is 0
    // and the up change -1.08, giving outward times 1.08, which normalises to outward when that
    // axis has unit length. Swapping from and to flips the normal.
    const Vector3 normal = _up * (to.x - from.x) - _outward * (to.y - from.y);
    const float length = normal.Magnitude();
    return length <= FlatEdge ? Vector3::Zero() : normal / length;
}

CurbRing CurbRing::Between(const CurbRing& from, const CurbRing& to, float progress)
{
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const auto blend = [t](float a, float b) { return a + (b - a) * t; };
    return CurbRing(Vector3::Lerp(from._center, to._center, t), Vector3::Lerp(from._forward, to._forward, t),
        Vector3::Lerp(from._outward, to._outward, t), Vector3::Lerp(from._up, to._up, t),
        blend(from._halfWidth, to._halfWidth), blend(from._roadDistance, to._roadDistance),
        blend(from._curbDistance, to._curbDistance), from._stripe, from._road);
}

CurbRing CurbRing::At(float curbDistance) const
{
    CurbRing ring = *this;
    ring._curbDistance = curbDistance;
    return ring;
}

CurbRing CurbRing::WithStripe(int stripe) const
{
    CurbRing ring = *this;
    ring._stripe = stripe;
    return ring;
}

} // namespace CodeBase::Logic::Track
