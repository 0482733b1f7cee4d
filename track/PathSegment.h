#pragma once

#include <string>

namespace CodeBase::Logic::Track {

// An interval of a track in metres, both ends included: a part's place on the
// whole track, or a stretch of a part reserved against checkpoints.
struct PathSegment {
    float Begin = 0.0f;
    float End = 0.0f;

    // Begin <= point <= End.
    bool Contains(float point) const { return Begin <= point && point <= End; }
    // Either end of one segment lies within the other (touching counts).
    bool IntersectsWith(const PathSegment& other) const;
    // Widens this segment to the hull of both: the smaller Begin, the larger End.
    void Join(const PathSegment& other);
    // The end nearer to the point, and the one farther from it; a point exactly
    // in the middle is nearer to Begin.
    float NearEdgeTo(float point) const;
    float FarEdgeTo(float point) const;
    float WorldToLocal(float point) const { return point - Begin; }
    float LocalToWorld(float point) const { return Begin + point; }

    // "(Begin , End)", each truncated to a whole number: "(12 , 40)".
    std::string ToString() const;

    friend bool operator==(const PathSegment&, const PathSegment&) = default;
};

} // namespace CodeBase::Logic::Track
