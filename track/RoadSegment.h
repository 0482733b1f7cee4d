#pragma once

namespace CodeBase::Logic::Track {

// A stretch of a part's road surface as fractions 0..1 of the road: the road
// between gaps, or the run of a curb.
class RoadSegment {
public:
    constexpr RoadSegment(float from, float to)
        : _from(from)
        , _to(to)
    {
    }

    constexpr float From() const { return _from; }
    constexpr float To() const { return _to; }
    constexpr float Length() const { return _to - _from; }

    friend constexpr bool operator==(const RoadSegment&, const RoadSegment&) = default;

private:
    float _from;
    float _to;
};

} // namespace CodeBase::Logic::Track
