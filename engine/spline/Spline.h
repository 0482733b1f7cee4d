#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplineCurve.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// A curve through control points, placed by the object it sits on. The points
// are kept in the object's local space; every query answers in world space.
//
// World data is taken from the object's transform when the component wakes,
// on Rebuild(), and (after the points or settings were changed) on the next
// query. Moving the object alone does not move the curve: call Rebuild()
// once it stands where it should. So a template placed after instantiation
// still reports where its points were at the origin until it is rebuilt,
// which is how a chain of parts reads each part's end offset.
//
// Parameters run 0..1 (see SplineCurve); lengths are world metres.
class Spline : public Component {
public:
    Spline() = default;

    // --- control points, in the object's local space -------------------------------
    const std::vector<SplinePoint>& Points() const { return _points; }
    int PointCount() const { return static_cast<int>(_points.size()); }
    // Throws std::out_of_range for an index outside 0..PointCount()-1.
    const SplinePoint& GetPoint(int index) const;
    void SetPoint(int index, const SplinePoint& point);
    void SetPoints(std::vector<SplinePoint> points);
    void AddPoint(const SplinePoint& point);
    void RemovePoint(int index);
    // World position of point `index` as of the last build.
    Vector3 GetPointPosition(int index) const;
    // The parameter at which the curve passes through point `index`.
    double GetPointPercent(int index) const;

    // --- settings (each takes effect at the next query or Rebuild) -----------
    bool IsClosed() const { return _settings.closed; }
    void SetClosed(bool closed);
    int SampleRate() const { return _settings.sampleRate; }
    void SetSampleRate(int samplesPerSegment);
    bool UniformSample() const { return _settings.uniformSample; }
    void SetUniformSample(bool uniform);

    // --- building ------------------------------------------------------------------
    // Recomputes the world curve from the points and the object's transform now,
    // then raises Rebuilt (synchronously: listeners rebuild inside this call).
    void Rebuild();
    Event<> Rebuilt;

    // --- queries (world space) -----------------------------------------------------
    SplineSample Evaluate(double t) const { return Curve().Evaluate(t); }
    Vector3 EvaluatePosition(double t) const { return Curve().EvaluatePosition(t); }
    double Length(double from = 0.0, double to = 1.0) const { return Curve().Length(from, to); }
    double Travel(double from, double metres, TravelDirection direction = TravelDirection::Forward) const
    {
        return Curve().Travel(from, metres, direction);
    }
    double Project(const Vector3& worldPoint, int subdivisions = 4, double from = 0.0, double to = 1.0) const
    {
        return Curve().Project(worldPoint, subdivisions, from, to);
    }
    int SegmentCount() const { return Curve().SegmentCount(); }
    // The world curve itself, for everything else it offers.
    const SplineCurve& Curve() const;
    // The curve through the points as they are, in the object's own space:
    // the one Curve() is while the object stands at the origin, unturned and
    // unscaled.
    const SplineCurve& UnplacedCurve() const;

    // Samples of the world curve that the mesh generators along it share: a
    // road's layers sample the same stretch as densely, so the last samples
    // kept under a key serve the next generator asking with that key, until
    // the curve is built again. `key` says how the samples were taken.
    struct SampleKey {
        double from = 0.0;
        double to = 1.0;
        int count = 0;
        bool uniform = false;
        bool operator==(const SampleKey&) const = default;
    };
    using SampleList = std::shared_ptr<const std::vector<SplineSample>>;
    SampleList SharedSamples(const SampleKey& key) const;
    void KeepSamples(const SampleKey& key, SampleList samples) const;

    void Awake() override;

private:
    // Takes the points into world space from the object's pose now; the curve
    // through them is built at the first query that needs more than a point
    // (a part is woken at the origin and placed at once: most of the curves
    // its points would make there are never read).
    void Place() const;
    // The points or settings changed: every curve is built again.
    void Edited();

    std::vector<SplinePoint> _points;
    SplineSettings _settings;
    mutable std::vector<SplinePoint> _placed; // the points in world space, as of the last Place()
    mutable SplineCurve _world;
    mutable bool _curveBuilt = false; // _world runs through _placed
    mutable bool _dirty = true;
    mutable SplineCurve _unplaced;
    mutable bool _unplacedBuilt = false; // _unplaced runs through _points
    mutable SampleKey _sharedKey;
    mutable SampleList _shared;
    // The object's PoseStamp the world curve was built at (0: no object).
    mutable std::uint64_t _builtAtStamp = 0;
};

} // namespace Engine
