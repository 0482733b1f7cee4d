#pragma once

#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/detail/Vec3d.h"

#include <vector>

namespace Engine {

enum class TravelDirection { Forward, Backward };

// How a curve is laid through its points.
struct SplineSettings {
    // A closed curve runs on from the last point back to the first.
    bool closed = false;
    // Cached samples per segment (between two control points). They seed
    // Project's search and set how finely mesh generators follow the curve.
    int sampleRate = 10;
    // Parameter by arc length: t = 0.5 is half-way along in metres. Otherwise
    // every segment gets the same share of the parameter, however long it is.
    bool uniformSample = false;
};

// An interpolating curve through control points, usable on its own (no scene
// needed). Each segment is a cubic Hermite curve; the tangents come from the
// points (see SplinePoint::tangent) and are sized from the segment's chord and
// turning angle so that arcs stay circular and straights stay straight.
//
// Parameters t run from 0 at the first point to 1 at the last (back at the
// first on a closed curve) and are clamped to 0..1 by every query. Lengths
// are metres along the curve, from a table built with the curve; Length and
// Travel read the same table, so they agree exactly with each other.
//
// The curve is rebuilt whenever its points or settings are set; every query is
// const and cheap.
class SplineCurve {
public:
    SplineCurve() = default;
    explicit SplineCurve(std::vector<SplinePoint> points, SplineSettings settings = {});

    // --- control points --------------------------------------------------------
    void SetPoints(std::vector<SplinePoint> points);
    const std::vector<SplinePoint>& Points() const { return _points; }
    int PointCount() const { return static_cast<int>(_points.size()); }
    // Throws std::out_of_range for an index outside 0..PointCount()-1.
    const SplinePoint& GetPoint(int index) const;
    // The parameter at which the curve passes through point `index`.
    double GetPointPercent(int index) const;
    // Curve pieces between consecutive points: PointCount()-1 when open,
    // PointCount() when closed (a closed curve needs 3 points; with fewer it is
    // laid open).
    int SegmentCount() const { return _segmentCount; }

    // --- settings ---------------------------------------------------------------
    const SplineSettings& Settings() const { return _settings; }
    // A sample rate below 1 counts as 1.
    void SetSettings(SplineSettings settings);
    bool IsClosed() const { return _closedLaid; }

    // --- evaluation -------------------------------------------------------------
    // The frame at parameter t. An empty curve answers the origin with the
    // world's axes; a single point answers that point.
    SplineSample Evaluate(double t) const;
    Vector3 EvaluatePosition(double t) const;

    // --- distances ----------------------------------------------------------------
    // Metres along the curve between two parameters (in either order).
    double Length(double from = 0.0, double to = 1.0) const;
    // The parameter reached by going `metres` along the curve from `from`
    // (negative metres go the other way); stops at 0 and 1.
    double Travel(double from, double metres, TravelDirection direction = TravelDirection::Forward) const;
    // Metres from the start to parameter t, and its inverse.
    double DistanceAt(double t) const;
    double ParameterAtDistance(double metres) const;

    // --- projection -----------------------------------------------------------------
    // The parameter within from..to of the curve point nearest to `point`.
    // A coarse pass finds the nearest point of the cached sample polyline in the
    // window (so a road that comes back near itself resolves to the stretch the
    // point really lies on), then `subdivisions` rounds refine it on the curve;
    // each round narrows the step four times. Equal distances go to the lower
    // parameter.
    double Project(const Vector3& point, int subdivisions = 4, double from = 0.0, double to = 1.0) const;

    // --- cached samples ---------------------------------------------------------------
    // Positions at the parameters i / (SegmentCount() * sampleRate), i = 0..count-1.
    const std::vector<Vector3>& SamplePositions() const { return _samplePositions; }
    double SampleParameter(int index) const;

private:
    using Vec = detail::Vec3d;
    struct Segment {
        Vec p0, p1; // end points
        Vec t0, t1; // Hermite derivatives (metres per unit of the local parameter)
        Vec n0, n1; // normals at the ends
        Vec nt0, nt1; // their derivatives
        double s0 = 1, s1 = 1, st0 = 0, st1 = 0;
        Color c0, c1;
    };
    // A place on the curve: segment index and local parameter u in 0..1.
    struct Place {
        int segment = 0;
        double u = 0.0;
    };

    void Build();
    void BuildSegments();
    void BuildArcTable();
    void BuildSamples();

    Place PlaceAt(double t) const;
    Place PlaceAtGlobal(double g) const; // g = segment + u over 0..SegmentCount
    double GlobalAtDistance(double metres) const;
    double DistanceAtGlobal(double g) const;
    double ParameterOfGlobal(double g) const;
    Vec PositionAt(const Place& place) const;
    Vec DerivativeAt(const Place& place) const;
    SplineSample SampleAt(const Place& place, double t) const;
    // Best parameter in [lo, hi] after refinement rounds around `start`.
    double Refine(const Vec& point, double start, double step, double lo, double hi, int rounds) const;

    std::vector<SplinePoint> _points;
    SplineSettings _settings;
    bool _closedLaid = false;
    int _segmentCount = 0;
    std::vector<Segment> _segments;
    std::vector<double> _arc; // cumulative metres at every arc-table knot
    std::vector<Vector3> _samplePositions;
    // The same samples in double precision with their parameters, and a
    // bounding sphere per run of samplesPerChunk edges, so Project can skip
    // the parts of a long road that are far from the point.
    struct CachedSample {
        Vec position;
        double t = 0.0;
    };
    struct Chunk {
        Vec centre;
        double radius = 0.0;
        int first = 0, last = 0; // sample indices; edges first..last-1
    };
    std::vector<CachedSample> _cache;
    std::vector<Chunk> _chunks;
};

} // namespace Engine
