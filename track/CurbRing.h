#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "track/RoadTop.h"

namespace CodeBase::Logic::Track {

// One cross-section frame of a curb laid on the road. Rings made by blending
// two rings keep the blended directions as they come (not normalised again),
// so consecutive rings of a span stay on the straight line between them.
class CurbRing {
public:
    CurbRing(const Engine::Vector3& center, const Engine::Vector3& forward, const Engine::Vector3& outward,
        const Engine::Vector3& up, float halfWidth, float roadDistance, float curbDistance, int stripe,
        const RoadTop& road);

    const Engine::Vector3& Center() const { return _center; } // on the road's centre line, top face
    const Engine::Vector3& Forward() const { return _forward; }
    const Engine::Vector3& Outward() const { return _outward; } // road right times the side
    const Engine::Vector3& Up() const { return _up; }
    float HalfWidth() const { return _halfWidth; } // metres: half the actual road width here
    float RoadDistance() const { return _roadDistance; } // metres along the centre line
    float CurbDistance() const { return _curbDistance; } // metres along the curb line from the first ring
    int Stripe() const { return _stripe; }
    const RoadTop& Road() const { return _road; } // the top face of this ring's block span

    // The point `across` metres out from the road edge, before any lift.
    Engine::Vector3 GroundAt(float across) const;
    // How far that point must rise along Up to sit on the faceted face.
    float LiftAt(float across) const;
    // A section point (across, up) placed on the road face under it.
    Engine::Vector3 PointAt(const Engine::Vector2& profile) const;
    // The outward normal of the section edge from one point to the next (zero
    // when the edge has no length).
    Engine::Vector3 NormalOf(const Engine::Vector2& from, const Engine::Vector2& to) const;

    // Blends frames and distances (progress clamped to 0..1); stripe and face from `from`.
    static CurbRing Between(const CurbRing& from, const CurbRing& to, float progress);
    CurbRing At(float curbDistance) const;
    CurbRing WithStripe(int stripe) const;

private:
    Engine::Vector3 _center;
    Engine::Vector3 _forward;
    Engine::Vector3 _outward;
    Engine::Vector3 _up;
    float _halfWidth;
    float _roadDistance;
    float _curbDistance;
    int _stripe;
    RoadTop _road;
};

} // namespace CodeBase::Logic::Track
