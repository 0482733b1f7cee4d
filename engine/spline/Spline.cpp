/*
 * Keeps control points in local space and derives a world-space curve from them in lazy stages.
 * Edits only mark the derived data stale through Edited(); Place() later carries the points
 * through the object's pose, and Curve() builds the curve at the first query that needs it. The
 * caches are mutable, so const queries can rewrite them, and a reference returned by Curve() shows
 * new contents after a later build.
 */
#include "engine/spline/Spline.h"

#include "engine/scene/Transform.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {
void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw std::out_of_range("spline point " + std::to_string(index) + " of " + std::to_string(count));
}
} // namespace

const SplinePoint& Spline::GetPoint(int index) const
{
    CheckIndex(index, PointCount());
    return _points[static_cast<std::size_t>(index)];
}

void Spline::SetPoint(int index, const SplinePoint& point)
{
    CheckIndex(index, PointCount());
    _points[static_cast<std::size_t>(index)] = point;
    Edited();
}

void Spline::SetPoints(std::vector<SplinePoint> points)
{
    _points = std::move(points);
    Edited();
}

void Spline::AddPoint(const SplinePoint& point)
{
    _points.push_back(point);
    Edited();
}

void Spline::RemovePoint(int index)
{
    CheckIndex(index, PointCount());
    _points.erase(_points.begin() + index);
    Edited();
}

Vector3 Spline::GetPointPosition(int index) const
{
    // Needs only the placed points, so no curve is built here. After an edit, this also takes up
    // the object's present pose.
    if (_dirty)
        Place();
    CheckIndex(index, static_cast<int>(_placed.size()));
    return _placed[static_cast<std::size_t>(index)].position;
}

double Spline::GetPointPercent(int index) const
{
    return Curve().GetPointPercent(index);
}

void Spline::SetClosed(bool closed)
{
    _settings.closed = closed;
    Edited();
}

void Spline::SetSampleRate(int samplesPerSegment)
{
    // Zero and negative rates become 1, so -3 is stored as 1.
    _settings.sampleRate = samplesPerSegment < 1 ? 1 : samplesPerSegment;
    Edited();
}

void Spline::SetUniformSample(bool uniform)
{
    _settings.uniformSample = uniform;
    Edited();
}

// _curveBuilt needs no reset here: _dirty sends the next Curve() through Place(), which clears it.
void Spline::Edited()
{
    _dirty = true;
    _unplacedBuilt = false;
}

const SplineCurve& Spline::UnplacedCurve() const
{
    if (!_unplacedBuilt) {
        _unplaced = SplineCurve(_points, _settings);
        _unplacedBuilt = true;
    }
    return _unplaced;
}

void Spline::Awake()
{
    Place();
}

void Spline::Rebuild()
{
    // The world curve is a function of the points, the settings and the
    // object's pose: with none of them changed it stands as it was built.
    const Object* object = GetObject();
    if (_dirty || !object || object->GetTransform().PoseStamp() != _builtAtStamp)
        Place();
    // Raised even when Place() was skipped, so listeners run on every call.
    Rebuilt.Invoke();
}

const SplineCurve& Spline::Curve() const
{
    if (_dirty)
        Place();
    if (!_curveBuilt) {
        _world = SplineCurve(_placed, _settings);
        _curveBuilt = true;
    }
    return _world;
}

void Spline::Place() const
{
    _placed = _points;
    _builtAtStamp = 0;
    if (const Object* object = GetObject()) {
        const Transform& transform = object->GetTransform();
        _builtAtStamp = transform.PoseStamp();
        for (SplinePoint& point : _placed) {
            point.position = transform.TransformPoint(point.position);
            point.normal = transform.TransformDirection(point.normal);
            if (point.tangent)
                point.tangent = transform.TransformVector(*point.tangent);
        }
    }
    // Must follow any new placement, or Curve() would go on returning the curve through the old
    // points.
    _curveBuilt = false;
    _dirty = false;
    _shared.reset();
}

Spline::SampleList Spline::SharedSamples(const SampleKey& key) const
{
    Curve(); // a curve about to be built again drops what was sampled on the old one
    // Only one list is kept, and the key must match exactly; null tells the caller to take its own
    // samples.
    return _shared && _sharedKey == key ? _shared : nullptr;
}

void Spline::KeepSamples(const SampleKey& key, SampleList samples) const
{
    _sharedKey = key;
    _shared = std::move(samples);
}

} // namespace Engine
