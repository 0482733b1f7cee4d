// Sections: parameter helpers; building (tangents, arc-length table, cached
// samples); parameter bookkeeping; evaluation; projection.
#include "engine/spline/SplineCurve.h"

#include "engine/spline/detail/Vec3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

using Vec = detail::Vec3d;
using namespace detail;

// Arc-length table knots per segment. Each interval is integrated with
// five-point Gauss-Legendre, which is exact to float precision for the
// near-constant speed our tangent sizing gives; between knots distance is
// taken as linear in the parameter, which is what keeps Length and Travel
// exact inverses of each other.
constexpr int ArcIntervals = 16;
// Lengths up to this count as zero when directions are worked out, so nearly equal points give no
// arbitrary direction and no division by almost nothing.
constexpr double Epsilon = 1e-9;
constexpr int RefineSteps = 8; // intervals per refinement round of Project

// Positions on -1..1. BuildArcTable maps each into its interval as mid + half * node.
constexpr double GaussNodes[5]
    = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
// They add up to 2, the width of -1..1, so multiplying the weighted sum by half an interval's
// width gives the integral over that interval.
constexpr double GaussWeights[5]
    = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665, 0.2369268850561891};

// Fallback directions for when the points themselves give none.
constexpr Vec WorldUp{0.0, 1.0, 0.0};
constexpr Vec WorldForward{0.0, 0.0, 1.0};

// Cubic Hermite basis on 0..1.
struct Basis {
    // h00 and h01 weigh the two end values and add up to 1; h10 and h11 weigh the derivatives at
    // the ends. At u = 0.5 they are 0.5, 0.125, 0.5 and -0.125, in the order declared here.
    double h00, h10, h01, h11;
};
Basis HermiteAt(double u)
{
    const double u2 = u * u, u3 = u2 * u;
    return {2 * u3 - 3 * u2 + 1, u3 - 2 * u2 + u, -2 * u3 + 3 * u2, u3 - u2};
}
// Derivative of the basis with respect to u, the share within one segment, not the curve's own
// 0..1 parameter. At u = 0 only h10 is left and at u = 1 only h11, so the slopes there are exactly
// t0 and t1.
Basis HermiteSlopeAt(double u)
{
    const double u2 = u * u;
    return {6 * u2 - 6 * u, 3 * u2 - 4 * u + 1, -6 * u2 + 6 * u, 3 * u2 - 2 * u};
}
Vec Blend(const Basis& b, Vec p0, Vec t0, Vec p1, Vec t1)
{
    return p0 * b.h00 + t0 * b.h10 + p1 * b.h01 + t1 * b.h11;
}

// Nearest point of segment a..b to q, as the share 0..1 from a.
double ClosestShare(Vec q, Vec a, Vec b)
{
    const Vec ab = b - a;
    const double len2 = Dot(ab, ab);
    // Two equal points have no direction; returning the start avoids 0 / 0.
    if (len2 <= 0.0)
        return 0.0;
    return std::clamp(Dot(q - a, ab) / len2, 0.0, 1.0);
}

double Clamp01(double t)
{
    // NaN compares false both ways: it becomes 0 rather than spreading.
    if (!(t > 0.0))
        return 0.0;
    return t < 1.0 ? t : 1.0;
}

} // namespace

SplineCurve::SplineCurve(std::vector<SplinePoint> points, SplineSettings settings)
    : _points(std::move(points))
    , _settings(settings)
{
    // SampleParameter and Project divide by the number of samples, so the rate must be at least 1.
    _settings.sampleRate = std::max(1, _settings.sampleRate);
    Build();
}

void SplineCurve::SetPoints(std::vector<SplinePoint> points)
{
    _points = std::move(points);
    Build();
}

void SplineCurve::SetSettings(SplineSettings settings)
{
    _settings = settings;
    _settings.sampleRate = std::max(1, _settings.sampleRate);
    // A full rebuild is needed for any change: closing changes the segments, the rate changes the
    // sample count, and uniform sampling moves the samples along the curve.
    Build();
}

const SplinePoint& SplineCurve::GetPoint(int index) const
{
    if (index < 0 || index >= PointCount())
        throw std::out_of_range("spline point " + std::to_string(index) + " of " + std::to_string(PointCount()));
    return _points[static_cast<std::size_t>(index)];
}

double SplineCurve::GetPointPercent(int index) const
{
    GetPoint(index); // range check
    if (_segmentCount == 0)
        return 0.0;
    // Point i lies at global parameter i. With three open points the middle one is at 1 / 2, or at
    // its share of the length when sampling is uniform.
    return ParameterOfGlobal(static_cast<double>(index));
}

void SplineCurve::Build()
{
    const int n = PointCount();
    // Closing needs at least three points; with fewer, the curve is laid open even if the setting
    // asks for closed.
    _closedLaid = _settings.closed && n >= 3;
    // Four points give three segments when open and four when closed, the last one leading from
    // point 3 back to point 0.
    _segmentCount = n < 2 ? 0 : (_closedLaid ? n : n - 1);
    // The order matters: the arc table integrates the segments, and the samples are placed through
    // PlaceAt, which reads the arc table when sampling is uniform.
    BuildSegments();
    BuildArcTable();
    BuildSamples();
}

void SplineCurve::BuildSegments()
{
    _segments.clear();
    const int n = PointCount();
    if (_segmentCount == 0)
        return;

    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder: with four points, -1 becomes 3.
    auto wrap = [&](int i) { return ((i % n) + n) % n; };
    auto pos = [&](int i) { return ToVec(_points[static_cast<std::size_t>(wrap(i))].position); };
    auto hasPrev = [&](int i) { return _closedLaid || i > 0; };
    auto hasNext = [&](int i) { return _closedLaid || i < n - 1; };

    // Directions of travel through each point. Interior points take the
    // tangent of the circle through them and their neighbours: the chord
    // directions weighted by the opposite chord's length (exact on an arc,
    // the line's direction on a straight).
    std::vector<Vec> dir(static_cast<std::size_t>(n));
    std::vector<bool> known(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const auto& given = _points[static_cast<std::size_t>(i)].tangent;
        // Only the direction of a given tangent is used; the derivative's length is set per
        // segment further down. A tangent of almost no length is ignored and the neighbours decide
        // instead.
        if (given && Norm(ToVec(*given)) > Epsilon) {
            dir[static_cast<std::size_t>(i)] = Unit(ToVec(*given), WorldForward);
            known[static_cast<std::size_t>(i)] = true;
            continue;
        }
        // Open ends wait until the interior is done, because endDirection reads the neighbour's
        // direction.
        if (!hasPrev(i) || !hasNext(i))
            continue;
        const Vec in = pos(i) - pos(i - 1), out = pos(i + 1) - pos(i);
        const double dIn = Norm(in), dOut = Norm(out);
        if (dIn <= Epsilon && dOut <= Epsilon)
            continue;
        // The shorter chord gets more say. Arriving 10 m along x and leaving 5 m along z gives (5,
        // 0, 10) before normalising, which leans towards the way out. If one chord has no length,
        // the other decides alone.
        Vec d;
        if (dIn <= Epsilon)
            d = out * (1.0 / dOut);
        else if (dOut <= Epsilon)
            d = in * (1.0 / dIn);
        else
            d = Unit(in * (dOut / dIn) + out * (dIn / dOut), out * (1.0 / dOut)); // a reversal keeps the way out
        dir[static_cast<std::size_t>(i)] = d;
        known[static_cast<std::size_t>(i)] = true;
    }
    // Open ends: the circle through the first (last) three points, which is
    // the neighbour's direction mirrored about the end chord.
    auto endDirection = [&](int end, int neighbour) {
        // Taken in the direction of travel at both ends, so the same mirroring serves the first
        // and the last point.
        const Vec chord = end == 0 ? pos(neighbour) - pos(end) : pos(end) - pos(neighbour);
        const Vec u = Unit(chord, WorldForward);
        // With two points there is no third one to define a circle, so the chord itself is the
        // direction.
        if (!known[static_cast<std::size_t>(neighbour)] || n == 2)
            return u;
        const Vec m = dir[static_cast<std::size_t>(neighbour)];
        // If the neighbour heads 30 degrees to the right of the chord, the end heads 30 degrees to
        // the left. When the result would not point along the chord at all, the chord is used
        // instead.
        const Vec mirrored = u * (2.0 * Dot(u, m)) - m;
        return Dot(mirrored, u) > Epsilon ? Unit(mirrored, u) : u;
    };
    if (!_closedLaid) {
        if (!known[0]) {
            dir[0] = endDirection(0, 1);
            known[0] = true;
        }
        if (!known[static_cast<std::size_t>(n - 1)]) {
            dir[static_cast<std::size_t>(n - 1)] = endDirection(n - 1, n - 2);
            known[static_cast<std::size_t>(n - 1)] = true;
        }
    }
    // Points still without a direction sit among duplicates: use the next chord.
    for (int i = 0; i < n; ++i) {
        if (!known[static_cast<std::size_t>(i)]) {
            const int j = hasNext(i) ? i + 1 : i - 1;
            const Vec chord = hasNext(i) ? pos(j) - pos(i) : pos(i) - pos(j);
            dir[static_cast<std::size_t>(i)] = Unit(chord, WorldForward);
        }
    }

    // Normals and sizes follow a Catmull-Rom blend in segment units.
    std::vector<Vec> normal(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        normal[static_cast<std::size_t>(i)] = Unit(ToVec(_points[static_cast<std::size_t>(i)].normal), WorldUp);
    auto normalAt = [&](int i) { return normal[static_cast<std::size_t>(wrap(i))]; };
    auto sizeAt = [&](int i) { return static_cast<double>(_points[static_cast<std::size_t>(wrap(i))].size); };
    // Both segments that meet at a point use the same slope there, so the normal turns without a
    // kink. Open ends have one neighbour and take the plain difference to it.
    auto normalSlope = [&](int i) {
        if (hasPrev(i) && hasNext(i))
            return (normalAt(i + 1) - normalAt(i - 1)) * 0.5;
        return hasNext(i) ? normalAt(i + 1) - normalAt(i) : normalAt(i) - normalAt(i - 1);
    };
    // For open sizes 1, 2, 5 the slopes are 1, 2 and 3: one-sided at the ends and (5 - 1) / 2 in
    // the middle.
    auto sizeSlope = [&](int i) {
        if (hasPrev(i) && hasNext(i))
            return (sizeAt(i + 1) - sizeAt(i - 1)) * 0.5;
        return hasNext(i) ? sizeAt(i + 1) - sizeAt(i) : sizeAt(i) - sizeAt(i - 1);
    };

    _segments.reserve(static_cast<std::size_t>(_segmentCount));
    for (int i = 0; i < _segmentCount; ++i) {
        const int j = wrap(i + 1);
        Segment s;
        s.p0 = pos(i);
        s.p1 = pos(j);
        const Vec m0 = dir[static_cast<std::size_t>(i)], m1 = dir[static_cast<std::size_t>(j)];
        // Derivative length: the chord over cos^2(phi/4), phi the turn between
        // the end directions. That is the cubic closest to a circular arc of
        // that turn, and the chord itself on a straight.
        const double chord = Norm(s.p1 - s.p0);
        // Rounding can push the product of two unit vectors slightly past 1 or -1, and below -1
        // the square root would be of a negative number.
        const double cosTurn = std::clamp(Dot(m0, m1), -1.0, 1.0);
        // Half-angle formulas replace the trigonometric calls: cos^2(phi/4) is (1 + cos(phi/2)) /
        // 2. A 90 degree turn gives cosHalf 0.7071 and a length of about 1.17 chords. The divisor
        // stays at 0.5 or more, so even a full reversal gives no more than two chords.
        const double cosHalf = std::sqrt((1.0 + cosTurn) * 0.5);
        const double magnitude = chord / ((1.0 + cosHalf) * 0.5);
        // Segments that meet at a point share its direction but can differ in this length, so
        // speed in u can jump there while the heading does not.
        s.t0 = m0 * magnitude;
        s.t1 = m1 * magnitude;
        s.n0 = normalAt(i);
        s.n1 = normalAt(j);
        s.nt0 = normalSlope(i);
        s.nt1 = normalSlope(j);
        s.s0 = sizeAt(i);
        s.s1 = sizeAt(j);
        s.st0 = sizeSlope(i);
        s.st1 = sizeSlope(j);
        s.c0 = _points[static_cast<std::size_t>(i)].color;
        s.c1 = _points[static_cast<std::size_t>(j)].color;
        _segments.push_back(s);
    }
}

void SplineCurve::BuildArcTable()
{
    // Entry k is the distance from the start to global parameter k / 16. The leading zero is
    // stored even without segments, so _arc.back() can be read on an empty curve, as DistanceAt
    // does.
    _arc.assign(1, 0.0);
    if (_segmentCount == 0)
        return;
    _arc.reserve(static_cast<std::size_t>(_segmentCount * ArcIntervals + 1));
    double total = 0.0;
    for (int seg = 0; seg < _segmentCount; ++seg) {
        for (int k = 0; k < ArcIntervals; ++k) {
            const double a = static_cast<double>(k) / ArcIntervals;
            const double half = 0.5 / ArcIntervals;
            const double mid = a + half;
            double sum = 0.0;
            // Speed at five places in the interval, weighted. Since speed is not negative, the
            // running total does not fall, which the binary search in GlobalAtDistance depends on.
            for (int g = 0; g < 5; ++g)
                sum += GaussWeights[g] * Norm(DerivativeAt({seg, mid + half * GaussNodes[g]}));
            total += sum * half;
            _arc.push_back(total);
        }
    }
}

void SplineCurve::BuildSamples()
{
    _samplePositions.clear();
    _cache.clear();
    _chunks.clear();
    if (_points.empty())
        return;
    // A single point has a position to show but no interval to search, so the cache and the chunks
    // stay empty.
    if (_segmentCount == 0) {
        _samplePositions.push_back(_points.front().position);
        return;
    }
    // One more than the intervals, for the far end: 3 segments at rate 10 give 31 samples. On a
    // closed curve the last sample lies on the first point again.
    const int count = _segmentCount * _settings.sampleRate + 1;
    _samplePositions.reserve(static_cast<std::size_t>(count));
    _cache.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const double t = SampleParameter(k);
        const Vec p = PositionAt(PlaceAt(t));
        // Project searches these double-precision positions; the list below holds the same points
        // as floats.
        _cache.push_back({p, t});
        _samplePositions.push_back(ToVector3(p));
    }
    const int perChunk = std::max(4, _settings.sampleRate);
    // Neighbouring chunks share their boundary sample, at rate 10 as 0..10, 10..20 and so on.
    // Without the overlap the interval between two chunks would belong to neither.
    for (int first = 0; first + 1 < count; first += perChunk) {
        Chunk chunk;
        chunk.first = first;
        chunk.last = std::min(first + perChunk, count - 1);
        Vec sum;
        for (int k = chunk.first; k <= chunk.last; ++k)
            sum = sum + _cache[static_cast<std::size_t>(k)].position;
        // The sphere is centred on the average sample and reaches the farthest one. A sphere
        // holding both ends of a chord holds the whole chord, so Project can use it as a bound for
        // the polyline.
        chunk.centre = sum * (1.0 / (chunk.last - chunk.first + 1));
        for (int k = chunk.first; k <= chunk.last; ++k)
            chunk.radius = std::max(chunk.radius, Norm(_cache[static_cast<std::size_t>(k)].position - chunk.centre));
        _chunks.push_back(chunk);
    }
}

double SplineCurve::SampleParameter(int index) const
{
    if (_segmentCount == 0)
        return 0.0;
    const int intervals = _segmentCount * _settings.sampleRate;
    return index >= intervals ? 1.0 : static_cast<double>(index) / intervals;
}

// --- parameter bookkeeping ------------------------------------------------------

double SplineCurve::DistanceAtGlobal(double g) const
{
    // A global parameter is the segment index plus the share within it: 1.25 is a quarter into the
    // second segment, which is knot 20 of the table.
    if (_segmentCount == 0)
        return 0.0;
    const int last = _segmentCount * ArcIntervals - 1;
    const double x = std::clamp(g, 0.0, static_cast<double>(_segmentCount)) * ArcIntervals;
    // At the very end x is one past the last interval. The limit keeps j + 1 inside the table and
    // leaves f = 1, which gives the total length.
    const int j = std::min(static_cast<int>(x), last);
    const double f = x - j;
    return _arc[static_cast<std::size_t>(j)]
        + f * (_arc[static_cast<std::size_t>(j + 1)] - _arc[static_cast<std::size_t>(j)]);
}

double SplineCurve::GlobalAtDistance(double metres) const
{
    if (_segmentCount == 0)
        return 0.0;
    const double total = _arc.back();
    const double s = std::clamp(metres, 0.0, total);
    const int last = _segmentCount * ArcIntervals - 1;
    // Finds the last knot at or before s. Where several knots have the same distance, as in a
    // segment of no length, it takes the last of them. At the total length the result is past the
    // last interval, so it is clamped back and f becomes 1.
    int j = static_cast<int>(std::upper_bound(_arc.begin(), _arc.end(), s) - _arc.begin()) - 1;
    j = std::clamp(j, 0, last);
    const double a = _arc[static_cast<std::size_t>(j)], b = _arc[static_cast<std::size_t>(j + 1)];
    // An interval of no length would divide by zero; its start is used.
    const double f = b > a ? std::clamp((s - a) / (b - a), 0.0, 1.0) : 0.0;
    return (j + f) / ArcIntervals;
}

double SplineCurve::ParameterOfGlobal(double g) const
{
    if (_segmentCount == 0)
        return 0.0;
    // A curve whose points all coincide has no length to share out, so it falls back to counting
    // segments.
    if (_settings.uniformSample && _arc.back() > 0.0)
        return Clamp01(DistanceAtGlobal(g) / _arc.back());
    return Clamp01(g / _segmentCount);
}

SplineCurve::Place SplineCurve::PlaceAtGlobal(double g) const
{
    const double x = std::clamp(g, 0.0, static_cast<double>(_segmentCount));
    // The end of the curve belongs to the last segment with u = 1, not to a segment after it. At
    // least one segment must exist, which PlaceAt checks before calling.
    const int seg = std::min(static_cast<int>(x), _segmentCount - 1);
    return {seg, std::clamp(x - seg, 0.0, 1.0)};
}

SplineCurve::Place SplineCurve::PlaceAt(double t) const
{
    t = Clamp01(t);
    if (_segmentCount == 0)
        return {};
    // On a straight with points at 0, 10 and 100 m, t = 0.5 means 50 m here, but the middle point
    // at 10 m by segment count.
    if (_settings.uniformSample && _arc.back() > 0.0)
        return PlaceAtGlobal(GlobalAtDistance(t * _arc.back()));
    return PlaceAtGlobal(t * _segmentCount);
}

double SplineCurve::DistanceAt(double t) const
{
    t = Clamp01(t);
    // Under uniform sampling t is already the share of the length. Without segments the total is
    // 0, so this needs no check of its own.
    if (_settings.uniformSample)
        return t * _arc.back();
    return DistanceAtGlobal(t * _segmentCount);
}

// The inverse of DistanceAt. Both must follow the same uniformSample setting, or Travel would
// drift even for a distance of zero.
double SplineCurve::ParameterAtDistance(double metres) const
{
    if (_segmentCount == 0)
        return 0.0;
    if (_settings.uniformSample)
        return _arc.back() > 0.0 ? Clamp01(metres / _arc.back()) : 0.0;
    return Clamp01(GlobalAtDistance(metres) / _segmentCount);
}

double SplineCurve::Length(double from, double to) const
{
    // The order of the two ends does not matter. On a closed curve this is the stretch between
    // them in parameter order, not the way across the seam.
    return std::abs(DistanceAt(to) - DistanceAt(from));
}

double SplineCurve::Travel(double from, double metres, TravelDirection direction) const
{
    const double signedMetres = direction == TravelDirection::Forward ? metres : -metres;
    // An infinite or NaN distance leaves the position where it is. A finite one stops at the ends,
    // also on a closed curve: 30 m forward from 80 m on a 100 m curve gives 1.
    if (!std::isfinite(signedMetres))
        return Clamp01(from);
    return ParameterAtDistance(DistanceAt(from) + signedMetres);
}

// --- evaluation -------------------------------------------------------------------

SplineCurve::Vec SplineCurve::PositionAt(const Place& place) const
{
    // Needs at least one segment, since a default Place would index an empty list. Callers test
    // _segmentCount first.
    const Segment& s = _segments[static_cast<std::size_t>(place.segment)];
    return Blend(HermiteAt(place.u), s.p0, s.t0, s.p1, s.t1);
}

SplineCurve::Vec SplineCurve::DerivativeAt(const Place& place) const
{
    const Segment& s = _segments[static_cast<std::size_t>(place.segment)];
    return Blend(HermiteSlopeAt(place.u), s.p0, s.t0, s.p1, s.t1);
}

SplineSample SplineCurve::SampleAt(const Place& place, double t) const
{
    // The place alone decides the geometry; t is just stored as the percent, so the caller has to
    // pass a matching pair.
    const Segment& s = _segments[static_cast<std::size_t>(place.segment)];
    const Basis b = HermiteAt(place.u);
    SplineSample out;
    out.percent = t;
    out.position = ToVector3(Blend(b, s.p0, s.t0, s.p1, s.t1));
    // A vanishing derivative (a segment between two equal points) falls back
    // to the chord and then to world forward.
    // (Each length is taken once and the chord only when needed: the same
    // arithmetic as Unit, which a sample per mesh vertex makes worth it.)
    const Vec derivative = DerivativeAt(place);
    const double speed = Norm(derivative);
    const Vec forward = speed > 1e-9 ? derivative * (1.0 / speed) : Unit(s.p1 - s.p0, WorldForward);
    Vec normal = Blend(b, s.n0, s.nt0, s.n1, s.nt1);
    // The blended normal is neither of unit length nor square to the curve. Taking out its part
    // along forward fixes the angle: forward (0, 0, 1) with normal (0, 1, 0.5) gives (0, 1, 0).
    Vec up = normal - forward * Dot(forward, normal);
    double upLength = Norm(up);
    if (upLength <= 1e-6) {
        // The normal runs along the curve (straight up a wall): borrow world up,
        // or world forward on a vertical climb.
        normal = std::abs(forward.y) < 0.99 ? WorldUp : WorldForward;
        up = normal - forward * Dot(forward, normal);
        upLength = Norm(up);
    }
    up = upLength > 1e-9 ? up * (1.0 / upLength) : WorldUp;
    // The order of the product sets the side: up along y and forward along z give right along +x.
    // Swapping the two would mirror whatever is laid to the right.
    const Vec right = Unit(Cross(up, forward), Vec{1.0, 0.0, 0.0});
    out.forward = ToVector3(forward);
    out.up = ToVector3(up);
    out.right = ToVector3(right);
    // The cubic can dip below zero between valid sizes. Open sizes 5, 0, 0 give -0.3125 halfway
    // through the second segment, which becomes 0 here.
    out.size = static_cast<float>(std::max(0.0, b.h00 * s.s0 + b.h10 * s.st0 + b.h01 * s.s1 + b.h11 * s.st1));
    out.color = Color::LerpUnclamped(s.c0, s.c1, static_cast<float>(place.u));
    return out;
}

SplineSample SplineCurve::Evaluate(double t) const
{
    t = Clamp01(t);
    // With no segment the frame comes from the single point's own tangent and normal; with no
    // points the sample keeps its defaults apart from the percent.
    if (_segmentCount == 0) {
        SplineSample out;
        out.percent = t;
        if (!_points.empty()) {
            const SplinePoint& p = _points.front();
            const Vec forward = p.tangent ? Unit(ToVec(*p.tangent), WorldForward) : WorldForward;
            Vec up = ToVec(p.normal) - forward * Dot(forward, ToVec(p.normal));
            up = Unit(up, std::abs(forward.y) < 0.99 ? WorldUp : WorldForward);
            out.position = p.position;
            out.forward = ToVector3(forward);
            out.up = ToVector3(up);
            out.right = ToVector3(Unit(Cross(up, forward), Vec{1.0, 0.0, 0.0}));
            out.size = std::max(0.0f, p.size);
            out.color = p.color;
        }
        return out;
    }
    return SampleAt(PlaceAt(t), t);
}

Vector3 SplineCurve::EvaluatePosition(double t) const
{
    if (_segmentCount == 0)
        return _points.empty() ? Vector3{0.0f, 0.0f, 0.0f} : _points.front().position;
    return ToVector3(PositionAt(PlaceAt(t)));
}

// --- projection ---------------------------------------------------------------------

double SplineCurve::Project(const Vector3& point, int subdivisions, double from, double to) const
{
    // The window's ends may come in either order. An empty window, or a curve without segments,
    // returns its lower end.
    double lo = Clamp01(std::min(from, to)), hi = Clamp01(std::max(from, to));
    if (_segmentCount == 0 || hi - lo <= 0.0)
        return lo;
    const Vec q = ToVec(point);
    auto at = [&](double t) { return PositionAt(PlaceAt(t)); };

    // Coarse: nearest point of the sample polyline inside the window. Chunks
    // are visited nearest first and skipped once their bounding sphere lies
    // farther away than the best point found.
    struct Candidate {
        double nearest; // lower bound of the distance to the chunk
        std::size_t index;
    };
    std::vector<Candidate> order;
    order.reserve(_chunks.size());
    for (std::size_t c = 0; c < _chunks.size(); ++c) {
        const Chunk& chunk = _chunks[c];
        if (_cache[static_cast<std::size_t>(chunk.last)].t < lo || _cache[static_cast<std::size_t>(chunk.first)].t > hi)
            continue;
        // No point of the chunk can be nearer than this: a centre 50 m away with a radius of 10 m
        // gives 40 m. Inside the sphere the bound is 0.
        order.push_back({std::max(0.0, Norm(q - chunk.centre) - chunk.radius), c});
    }
    std::sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) { return a.nearest < b.nearest; });

    double best = lo;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const Candidate& candidate : order) {
        // bestDistance is squared, so the bound is squared too. The list is sorted, so all later
        // chunks can be dropped as well. A bound equal to the best is still searched, because a
        // tie may hold a smaller parameter.
        if (candidate.nearest * candidate.nearest > bestDistance)
            break;
        const Chunk& chunk = _chunks[candidate.index];
        for (int k = chunk.first; k < chunk.last; ++k) {
            const CachedSample& s0 = _cache[static_cast<std::size_t>(k)];
            const CachedSample& s1 = _cache[static_cast<std::size_t>(k + 1)];
            if (s1.t < lo || s0.t > hi)
                continue;
            // An interval that crosses the edge of the window is cut there, and the cut end is
            // evaluated on the curve. The exact comparison below works because max and min return
            // one of their inputs unchanged.
            const double a = std::max(s0.t, lo), b = std::min(s1.t, hi);
            const Vec pa = a == s0.t ? s0.position : at(a);
            const Vec pb = b == s1.t ? s1.position : at(b);
            const double share = ClosestShare(q, pa, pb);
            const Vec c = pa + (pb - pa) * share;
            const double d = Dot(c - q, c - q);
            const double t = a + (b - a) * share;
            // On equal distance the smaller parameter wins, so the answer does not depend on the
            // order in which chunks were visited.
            if (d < bestDistance || (d == bestDistance && t < best)) {
                bestDistance = d;
                best = t;
            }
        }
    }
    // One sample interval in t, which is how far to each side of the coarse result the refinement
    // looks.
    const double spacing = 1.0 / (_segmentCount * _settings.sampleRate);
    return Refine(q, best, spacing, lo, hi, std::max(0, subdivisions));
}

double SplineCurve::Refine(const Vec& q, double start, double step, double lo, double hi, int rounds) const
{
    auto at = [&](double t) { return PositionAt(PlaceAt(t)); };
    auto distance = [&](double t) {
        const Vec d = at(t) - q;
        return Dot(d, d);
    };
    double t = start;
    for (int r = 0; r < rounds; ++r) {
        // The search is cut at the window's edges, so refining cannot leave the range the caller
        // gave.
        const double a = std::max(lo, t - step), b = std::min(hi, t + step);
        double bestT = a, bestD = std::numeric_limits<double>::infinity();
        for (int i = 0; i <= RefineSteps; ++i) {
            // The last step uses b itself, so rounding cannot carry it past the upper end.
            const double ti = i == RefineSteps ? b : a + (b - a) * i / RefineSteps;
            const double d = distance(ti);
            if (d < bestD) {
                bestD = d;
                bestT = ti;
            }
        }
        t = bestT;
        // Away from the edges the range is two steps wide, so each round leaves a quarter of the
        // step: three rounds bring it to 1 / 64. With zero rounds just the chord projection below
        // is done.
        step = (b - a) / RefineSteps;
    }
    // Last, project onto the chords to the two neighbours: exact to within the
    // chord's sag, which at this step is far below a millimetre.
    const double a = std::max(lo, t - step), c = std::min(hi, t + step);
    const Vec pa = at(a), pt = at(t), pc = at(c);
    // At an edge of the window one neighbour is t itself. That chord has no length, and
    // ClosestShare returns 0 for it.
    const double sa = ClosestShare(q, pa, pt), sc = ClosestShare(q, pt, pc);
    const Vec ca = pa + (pt - pa) * sa, cc = pt + (pc - pt) * sc;
    const double da = Dot(ca - q, ca - q), dc = Dot(cc - q, cc - q);
    return Clamp01(da <= dc ? a + (t - a) * sa : t + (c - t) * sc);
}

} // namespace Engine
