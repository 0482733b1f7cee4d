/*
 * Works out which stretches of a road remain between its gaps and cuts the road surface into one
 * channel per stretch. Apply takes the stretches from Segments, lets SplitChannels compute the new
 * channels, and only then changes the surface and rebuilds it. The static methods work on plain
 * lists and need no surface.
 */
#include "track/RoadGaps.h"

#include <algorithm>
#include <cmath>

namespace CodeBase::Logic::Track {

bool RoadGaps::UniformSample() const
{
    const Engine::SplineBlockGenerator* surface = _surface.Get();
    return surface && surface->UniformSample();
}

std::vector<RoadSegment> RoadGaps::Segments() const
{
    return SegmentsBetween(_gaps);
}

std::vector<RoadSegment> RoadGaps::SegmentsBetween(const std::vector<RoadGap>& gaps)
{
    // Dropping short and backwards gaps first means the sweep below meets only gaps with a real
    // length.
    std::vector<RoadGap> valid;
    for (const RoadGap& gap : gaps) {
        if (gap.IsValid())
            valid.push_back(gap);
    }
    std::stable_sort(valid.begin(), valid.end(), [](const RoadGap& a, const RoadGap& b) { return a.From < b.From; });

    std::vector<RoadSegment> stretches;
    // The end of the road handled so far. For gaps 0.1..0.8 and 0.3..0.4 it goes to 0.8 and stays
    // there, since a nested gap must not pull it back.
    float reach = TrackBegin;
    for (const RoadGap& gap : valid) {
        if (gap.From > reach)
            stretches.emplace_back(reach, gap.From);
        reach = std::max(reach, gap.To);
    }
    if (reach < TrackEnd)
        stretches.emplace_back(reach, TrackEnd);
    return stretches;
}

std::vector<Engine::SplineBlockChannel> RoadGaps::SplitChannels(
    const std::vector<Engine::SplineBlockChannel>& channels, const std::vector<RoadSegment>& stretches)
{
    if (channels.empty() || stretches.empty())
        return channels;
    double blocks = 0.0;
    double clipped = 0.0;
    for (const Engine::SplineBlockChannel& channel : channels) {
        blocks += channel.count;
        clipped += channel.clipTo - channel.clipFrom;
    }
    // Two channels of 40 blocks over 0.5 each give 80 per unit, so a stretch of 0.2 gets 16
    // blocks.
    const double perUnit = clipped > 0.0 ? blocks / clipped : FallbackBlocks;

    std::vector<Engine::SplineBlockChannel> result;
    for (const RoadSegment& stretch : stretches) {
        Engine::SplineBlockChannel channel = channels[FirstChannel];
        channel.clipFrom = stretch.From();
        channel.clipTo = stretch.To();
        const double wanted = std::nearbyint(static_cast<double>(stretch.Length()) * perUnit);
        // Clamped before the conversion: a dense sliver of channel gives a
        // density far past what one stretch can hold (or an int can).
        channel.count
            = static_cast<int>(std::clamp(wanted, static_cast<double>(MinBlocks), static_cast<double>(MaxBlocks)));
        result.push_back(channel);
    }
    return result;
}

void RoadGaps::Apply()
{
    Engine::SplineBlockGenerator* surface = _surface.Get();
    if (!surface)
        return;
    const std::vector<RoadSegment> stretches = Segments();
    if (stretches.empty())
        return;
    // Computed before any channel is removed, because the density counts the blocks of all the old
    // channels.
    const std::vector<Engine::SplineBlockChannel> split = SplitChannels(surface->Channels(), stretches);
    // Goes from the last channel down, so a removal does not shift the indices still to come.
    for (int i = surface->ChannelCount() - 1; i > FirstChannel; --i)
        surface->RemoveChannel(i);
    for (std::size_t i = 1; i < split.size(); ++i)
        surface->CopyChannel(FirstChannel);
    // The copies only provide the right number of channels; clips and block counts arrive here.
    for (std::size_t i = 0; i < split.size(); ++i)
        surface->GetChannel(static_cast<int>(i)) = split[i];
    surface->Rebuild();
}

double RoadGaps::MetersOf(double from, double to) const
{
    const Engine::SplineBlockGenerator* surface = _surface.Get();
    const Engine::Spline* spline = surface ? surface->GetSpline() : nullptr;
    if (!spline)
        return 0.0;
    // With uniform sampling a fraction is already a share of the distance; otherwise the spline
    // has to measure between the two.
    if (surface->UniformSample())
        return (to - from) * spline->Length();
    return spline->Length(from, to);
}

} // namespace CodeBase::Logic::Track
