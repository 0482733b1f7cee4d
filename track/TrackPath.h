#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/spline/SplineSample.h"
#include "track/ITrackProgress.h"
#include "track/PartPath.h"

namespace CodeBase::Logic::Track {

// The whole track addressed by distance in metres from the beginning of the
// first part's road, and the share of the track at a world position.
//
// Built once per track by TrackPathBuilder. The part paths belong to the
// track's parts: once the track's container is destroyed they read as gone
// (GetPartPathAt gives nullptr, samples come back default), while progress,
// which reads only the sample points kept here, goes on answering.
class TrackPath : public ITrackProgress {
public:
    // The sample point spacing, in spline parameter per part.
    static constexpr float SampleStep = 0.03f;
    static constexpr float MinDirection = 0.00001f;

    TrackPath() = default;
    // Part paths in track order; sample points starting with the start gate.
    TrackPath(std::vector<PartPath*> parts, std::vector<Engine::Vector3> samplePoints, float length);

    // --- the track in metres ---------------------------------------------------------------
    float Length() const { return _length; }
    // Number of part paths.
    int Count() const { return static_cast<int>(_parts.size()); }
    // The first part whose interval holds the distance (a boundary belongs to
    // the earlier part); the first part for a distance off the track.
    IPartPath* GetPartPathAt(float distance) const;
    // The road sample at a distance (clamped to the part's road off the track).
    Engine::SplineSample GetResultAt(float distance) const;
    // The sample of part `partIndex` at its spline parameter t.
    Engine::SplineSample GetResultAt(int partIndex, float t) const;
    IPartPath* PartAt(int index) const;

    // --- progress ---------------------------------------------------------------------------
    const std::vector<Engine::Vector3>& SamplePoints() const { return _points; }
    float ProgressionNormalizedAt(const Engine::Vector3& position, bool accurate) const override;

private:
    int NearestPoint(const Engine::Vector3& position) const;

    std::vector<Engine::Handle<PartPath>> _parts;
    std::vector<Engine::Vector3> _points;
    // The points' coordinates one axis at a time, for the nearest-point scan
    // every car runs every physics step.
    std::vector<float> _xs, _ys, _zs;
    float _length = 0.0f;
};

// Lays part paths end to end from 0 m and samples the road into the track's
// progress points: first the start gate, then every part at spline steps of
// 0.03 (single precision), the remainder of one part's last step carrying
// into the next part.
class TrackPathBuilder {
public:
    TrackPathBuilder(std::vector<PartPath*> parts, const Engine::Vector3& startGate);
    TrackPath Build();

private:
    std::vector<PartPath*> _parts;
    Engine::Vector3 _startGate;
    float _length = 0.0f;
};

} // namespace CodeBase::Logic::Track
