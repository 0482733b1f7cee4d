#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/RoadGap.h"
#include "track/RoadSegment.h"

namespace CodeBase::Logic::Track {

// The authored gaps of a part's road (below the part) and the road stretches
// between them. The race-part collider builds one collision piece per
// stretch, so a car falls through a gap.
class RoadGaps : public Engine::Component {
public:
    static constexpr int FirstChannel = 0;
    static constexpr int MinBlocks = 1;
    static constexpr int MaxBlocks = 10000; // per channel, as the part builder lays them
    static constexpr float TrackBegin = 0.0f;
    static constexpr float TrackEnd = 1.0f;
    static constexpr double FallbackBlocks = 80.0; // blocks per unit of road when the channels say nothing

    RoadGaps() = default;

    // --- set-up -----------------------------------------------------------------------------------
    Engine::SplineBlockGenerator* Surface() const { return _surface.Get(); }
    void SetSurface(Engine::SplineBlockGenerator* surface) { _surface = Engine::MakeHandle(surface); }
    const std::vector<RoadGap>& Gaps() const { return _gaps; }
    void SetGaps(std::vector<RoadGap> gaps) { _gaps = std::move(gaps); }

    bool HasMesh() const { return _surface.Get() != nullptr; }
    // The surface exists and samples its spline by distance.
    bool UniformSample() const;

    // --- the road between the gaps --------------------------------------------------------------
    // The stretches between the valid gaps, in road order. Overlapping and
    // nested gaps merge; a road without valid gaps is one stretch 0..1.
    std::vector<RoadSegment> Segments() const;
    static std::vector<RoadSegment> SegmentsBetween(const std::vector<RoadGap>& gaps);

    // --- authoring --------------------------------------------------------------------------------
    // Gives the surface one channel per stretch: channel 0 is the model, the
    // others are removed and copies of it added, each clipped to its stretch
    // with as many blocks as the road had per unit of length (rounded, halves
    // to even, at least 1, at most MaxBlocks); then rebuilds the surface.
    void Apply();
    // The same on a list of channels, without a generator (part loading).
    static std::vector<Engine::SplineBlockChannel> SplitChannels(
        const std::vector<Engine::SplineBlockChannel>& channels, const std::vector<RoadSegment>& stretches);
    // Road metres between two fractions: 0 without a surface or spline.
    double MetersOf(double from, double to) const;

private:
    Engine::Handle<Engine::SplineBlockGenerator> _surface;
    std::vector<RoadGap> _gaps;
};

} // namespace CodeBase::Logic::Track
