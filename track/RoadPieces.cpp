/*
 * Reads each channel's clip range and block count into a RoadPieces and sorts the result by From,
 * with counts raised to at least 1 so that FractionAt never divides by zero.
 */
#include "track/RoadPieces.h"

#include <algorithm>

#include "engine/spline/SplineBlockGenerator.h"

namespace CodeBase::Logic::Track {

std::vector<RoadPieces> RoadPieces::Of(const Engine::SplineBlockGenerator& surface)
{
    std::vector<RoadPieces> pieces;
    for (const Engine::SplineBlockChannel& channel : surface.Channels())
        pieces.push_back(RoadPieces{channel.clipFrom, channel.clipTo, std::max(channel.count, MinCount)});
    std::stable_sort(
        pieces.begin(), pieces.end(), [](const RoadPieces& a, const RoadPieces& b) { return a.From < b.From; });
    return pieces;
}

} // namespace CodeBase::Logic::Track
