/*
 * Compares and merges track intervals by their two ends, on the premise that Begin is not past
 * End.
 */
#include "track/PathSegment.h"

#include "engine/base/Format.h"

namespace CodeBase::Logic::Track {

bool PathSegment::IntersectsWith(const PathSegment& other) const
{
    // Both directions are tested because one segment may enclose the other: (0, 10) has neither
    // end inside (3, 5), yet they intersect.
    return Contains(other.Begin) || Contains(other.End) || other.Contains(Begin) || other.Contains(End);
}

void PathSegment::Join(const PathSegment& other)
{
    Begin = Begin < other.Begin ? Begin : other.Begin;
    End = End > other.End ? End : other.End;
}

float PathSegment::NearEdgeTo(float point) const
{
    return point - Begin > End - point ? End : Begin;
}

float PathSegment::FarEdgeTo(float point) const
{
    return point - Begin > End - point ? Begin : End;
}

std::string PathSegment::ToString() const
{
    return Engine::Format("({0} , {1})", static_cast<long long>(Begin), static_cast<long long>(End));
}

} // namespace CodeBase::Logic::Track
