/*
 * Turns a stretch of a spline into a mesh. A rebuild samples the clipped stretch, lets the
 * concrete generator lay vertices on those samples in world space, moves the result into the
 * object's local space, fills the output mesh and then raises Rebuilt. The spline's own rebuilds
 * trigger this through a subscription, or mark it as held while a batch is current. The sample
 * list and the list of generator percents must stay the same length, because strips index both by
 * row. The unplaced path borrows the same members for a while and puts them back.
 */
#include "engine/spline/SplineMeshGenerator.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineRebuildBatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace Engine {

namespace {
constexpr const char* LogTag = "Spline";

Vector3 Blend(const Vector3& a, const Vector3& b, float t)
{
    return Vector3::Lerp(a, b, t);
}
// Lerp shortens a direction: halfway between two perpendicular unit vectors the length is about
// 0.71, so the result is brought back to length 1.
Vector3 BlendDirection(const Vector3& a, const Vector3& b, float t)
{
    const Vector3 d = Vector3::Lerp(a, b, t);
    return d.Normalized();
}
} // namespace

SplineMeshGenerator::SplineMeshGenerator() = default;
SplineMeshGenerator::~SplineMeshGenerator() = default;

// Drops the old subscription even when disabled, and builds nothing itself: the mesh changes at
// the next rebuild.
void SplineMeshGenerator::SetSpline(Spline* spline)
{
    _spline = MakeHandle(spline);
    _followed.Reset();
    if (IsActiveAndEnabled())
        Follow();
}

void SplineMeshGenerator::SetClipRange(double from, double to)
{
    // NaN needs its own case because std::clamp would hand it back unchanged.
    auto clamp01 = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    from = clamp01(from);
    to = clamp01(to);
    if (to < from) {
        Log::Warning(LogTag, Format("clip range {0}..{1} runs backwards; nothing will be built", from, to));
        // 0.8..0.2 becomes 0.8..0.8, which Sample() treats as nothing to cover.
        to = from;
    }
    _clipFrom = from;
    _clipTo = to;
}

void SplineMeshGenerator::SetMeshName(std::string name)
{
    _meshName = std::move(name);
    if (_mesh)
        _mesh->name = _meshName;
}

void SplineMeshGenerator::OnEnable()
{
    Follow();
}

void SplineMeshGenerator::OnDisable()
{
    _followed.Reset();
}

void SplineMeshGenerator::Follow()
{
    _followed.Reset();
    if (Spline* spline = _spline.Get()) {
        // The callback holds a handle, not `this`, so it can tell when the generator is gone.
        Handle<SplineMeshGenerator> self = MakeHandle(this);
        _followed = spline->Rebuilt.Subscribe([self] {
            SplineMeshGenerator* generator = self.Get();
            if (!generator)
                return;
            if (SplineRebuildBatch* batch = SplineRebuildBatch::Current()) {
                // The flag keeps a generator from being handed to the batch again while it already
                // waits. A getter that builds early clears it, so a later spline rebuild in the
                // batch holds it anew.
                if (!generator->_held) {
                    generator->_held = true;
                    batch->Hold(*generator);
                }
                return;
            }
            generator->Rebuild();
        });
    }
}

double SplineMeshGenerator::SplinePercent(double percent) const
{
    const Spline* spline = _spline.Get();
    if (!spline)
        return 0.0;
    return PercentOn(spline->Curve(), percent);
}

double SplineMeshGenerator::PercentOn(const SplineCurve& curve, double percent) const
{
    // In uniform mode 0.25 on a 200 m curve means the parameter at 50 m; otherwise it is parameter
    // 0.25 itself.
    percent = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 1.0);
    if (!_uniformSample)
        return percent;
    return curve.ParameterAtDistance(percent * curve.Length());
}

SplineSample SplineMeshGenerator::Evaluate(double percent) const
{
    const Spline* spline = _spline.Get();
    if (!spline)
        return SplineSample{};
    return spline->Evaluate(SplinePercent(percent));
}

// One empty list for all generators, so that `_samples` can be dereferenced without a null check.
const std::shared_ptr<const std::vector<SplineSample>>& SplineMeshGenerator::NoSamples()
{
    static const auto none = std::make_shared<const std::vector<SplineSample>>();
    return none;
}

void SplineMeshGenerator::Sample()
{
    _samples = NoSamples();
    _samplePercents.clear();
    const Spline* spline = _spline.Get();
    if (!spline || _clipTo <= _clipFrom)
        return;
    SampleAlong(spline->Curve(), spline);
}

void SplineMeshGenerator::SampleAlong(const SplineCurve& curve, const Spline* sharing)
{
    _samples = NoSamples();
    _samplePercents.clear();
    if (curve.SegmentCount() == 0 || _clipTo <= _clipFrom)
        return;
    const double span = _clipTo - _clipFrom;
    // Half the range of a 2-segment curve at 10 samples per segment and resolution 1 wants 10
    // intervals, so 11 samples. The 1e-9 keeps a rounding error just above 10 from adding a
    // twelfth, and two samples are the minimum for a strip.
    const double wanted = span * curve.SegmentCount() * curve.Settings().sampleRate * _resolution;
    const int count = std::max(2, static_cast<int>(std::ceil(wanted - 1e-9)) + 1);
    _samplePercents.reserve(static_cast<std::size_t>(count));
    // The last percent is set to the clip end itself rather than computed, so rounding can't make
    // it miss. These percents belong to this generator and are filled before the shared list may
    // end the method early.
    for (int i = 0; i < count; ++i)
        _samplePercents.push_back(i == count - 1 ? _clipTo : _clipFrom + span * i / (count - 1));
    // A road's layers sample the same stretch alike: the first samples, the
    // others take them.
    const Spline::SampleKey key{.from = _clipFrom, .to = _clipTo, .count = count, .uniform = _uniformSample};
    if (Spline::SampleList shared = sharing ? sharing->SharedSamples(key) : nullptr) {
        _samples = std::move(shared);
        return;
    }
    auto samples = std::make_shared<std::vector<SplineSample>>();
    samples->reserve(static_cast<std::size_t>(count));
    for (const double g : _samplePercents) {
        const double t = PercentOn(curve, g);
        SplineSample sample = curve.Evaluate(t);
        // Stores the spline parameter, which differs from the generator percent `g` in uniform
        // mode.
        sample.percent = t;
        samples->push_back(sample);
    }
    _samples = samples;
    // Comes after `_samples` has taken its own reference, since the pointer is moved away here.
    if (sharing)
        sharing->KeepSamples(key, std::move(samples));
}

SplineSample SplineMeshGenerator::SampleBetween(double fraction) const
{
    BuildIfHeld();
    const std::vector<SplineSample>& samples = *_samples;
    const std::size_t n = samples.size();
    if (n < 2)
        throw std::logic_error("SplineMeshGenerator::SampleBetween needs at least two clipped samples");
    const double f = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const double s = f * static_cast<double>(n - 1);
    // With 5 samples, fraction 0.6 gives s = 2.4: sample 2 blended 0.4 towards sample 3. Fraction
    // 1 gives s = 4, which is capped to index 3 with a blend of 1, so i + 1 stays in range.
    const std::size_t i = std::min(static_cast<std::size_t>(s), n - 2);
    const double local = s - static_cast<double>(i);
    const float t = static_cast<float>(local);
    const SplineSample& a = samples[i];
    const SplineSample& b = samples[i + 1];
    SplineSample out;
    out.position = Blend(a.position, b.position, t);
    out.forward = BlendDirection(a.forward, b.forward, t);
    out.up = BlendDirection(a.up, b.up, t);
    out.right = BlendDirection(a.right, b.right, t);
    out.size = a.size + (b.size - a.size) * t;
    out.color = Color::Lerp(a.color, b.color, t);
    out.percent = a.percent + (b.percent - a.percent) * local;
    return out;
}

Vector2 SplineMeshGenerator::MapUv(float u, double percent) const
{
    return Vector2{u * _uvScale.x + _uvOffset.x, static_cast<float>(percent * _uvScale.y + _uvOffset.y)};
}

void SplineMeshGenerator::AddStrip(
    SplineMeshBuffer& out, float left, float right, int slices, float lift, float ahead) const
{
    slices = std::max(1, slices);
    const std::vector<SplineSample>& samples = *_samples;
    const std::size_t rows = samples.size();
    const auto columns = static_cast<std::uint32_t>(slices + 1);
    // The buffer may already hold other geometry, so the strip's indices count from here.
    const auto base = static_cast<std::uint32_t>(out.VertexCount());
    for (std::size_t i = 0; i < rows; ++i) {
        const SplineSample& s = samples[i];
        const Vector3 centre = s.position + s.up * lift + s.forward * ahead;
        for (int c = 0; c <= slices; ++c) {
            const float share = static_cast<float>(c) / static_cast<float>(slices);
            // From -3 to 3 with 2 slices the columns lie at -3, 0 and 3, and a size of 2 doubles
            // them.
            const float across = (left + (right - left) * share) * s.size;
            out.AddVertex(centre + s.right * across, s.up, MapUv(share, _samplePercents[i]), s.color);
        }
    }
    for (std::size_t i = 0; i + 1 < rows; ++i) {
        // With base 0 and 3 columns, row 1 starts at 3 and row 2 at 6; its second quad is 4, 7, 8,
        // 5.
        const auto row = base + static_cast<std::uint32_t>(i) * columns;
        const auto next = row + columns;
        for (std::uint32_t c = 0; c < columns - 1; ++c)
            out.AddFacingQuad(row + c, next + c, next + c + 1, row + c + 1);
    }
}

void SplineMeshGenerator::Rebuild()
{
    // Cleared before Build(), whose calls to ClippedSamples() would otherwise start another
    // rebuild from inside this one.
    _held = false;
    Sample();
    SplineMeshBuffer buffer;
    if (_samples->size() >= 2)
        Build(buffer);
    else if (!_spline)
        Log::Warning(LogTag, "mesh generator rebuilt without a spline; its mesh is left empty");

    if (const Object* object = GetObject()) {
        const Transform& space = object->GetTransform();
        const Vector3 scale = space.LossyScale();
        // An odd number of negative axes mirrors: (-1, 1, 1) gives -1 and swaps the winding, (-1,
        // -1, 1) gives 1 and doesn't.
        buffer.MapToLocal(space, scale.x * scale.y * scale.z < 0.0f);
    }
    // A shared mesh may be on show elsewhere, so it is replaced and not refilled. A mesh of our
    // own is refilled in place, and whoever holds it sees the new content.
    if (!_mesh || _meshShared)
        _mesh = std::make_shared<Mesh>(_meshName);
    _meshShared = false;
    std::move(buffer).Fill(*_mesh);
    if (const Object* object = GetObject()) {
        if (MeshFilter* filter = object->GetComponent<MeshFilter>())
            filter->SetSharedMesh(_mesh);
    }
    Rebuilt.Invoke();
}

void SplineMeshGenerator::WithUnplacedSamples(const std::function<void()>& use)
{
    const Spline* spline = _spline.Get();
    static const SplineCurve none;
    const SplineCurve& unplaced = spline ? spline->UnplacedCurve() : none;
    // Lend the unplaced samples, and put the placed ones back whatever
    // happens. A held rebuild stays held (its build would read the samples
    // lent).
    struct Restore {
        SplineMeshGenerator& self;
        std::shared_ptr<const std::vector<SplineSample>> samples;
        std::vector<double> percents;
        bool held;
        ~Restore()
        {
            self._samples = std::move(samples);
            self._samplePercents = std::move(percents);
            self._held = held;
        }
    } restore{*this, std::move(_samples), std::move(_samplePercents), _held};
    _held = false;
    // No sharing here: the key names the range, count and mode but not the curve, so unplaced
    // samples could be taken for placed ones.
    SampleAlong(unplaced, nullptr);
    use();
}

// Skips MapToLocal because the unplaced curve is already in the space the mesh should have. The
// MeshFilter is not touched and Rebuilt is not raised.
MeshPtr SplineMeshGenerator::BuildUnplaced()
{
    auto mesh = std::make_shared<Mesh>(_meshName);
    WithUnplacedSamples([&] {
        SplineMeshBuffer buffer;
        if (_samples->size() >= 2)
            Build(buffer);
        std::move(buffer).Fill(*mesh);
    });
    return mesh;
}

std::vector<SplineSample> SplineMeshGenerator::UnplacedSamples()
{
    std::vector<SplineSample> samples;
    WithUnplacedSamples([&] { samples = *_samples; });
    return samples;
}

bool SplineMeshGenerator::BuildsAlikeUnplaced() const
{
    const Spline* spline = _spline.Get();
    if (!spline || !GetObject())
        return false;
    const Transform& on = spline->GetTransform();
    const Transform& self = GetTransform();
    // The comparisons are exact, so even a tiny offset of the child counts as a pose of its own.
    const bool onSpline = &self == &on
        || (self.Parent() == &on && self.LocalPosition() == Vector3::Zero()
            && self.LocalRotation() == Quaternion::Identity() && self.LocalScale() == Vector3::One());
    // Position is left out on purpose: a spline moved to (0, 0, 300) still qualifies, one turned
    // or scaled does not.
    return onSpline && on.Rotation() == Quaternion::Identity() && on.LossyScale() == Vector3::One();
}

void SplineMeshGenerator::ShowShared(MeshPtr mesh, bool sample)
{
    // Must precede the reads that follow a swap, or the next getter would run the held rebuild and
    // replace the mesh shown. Rebuilt is not raised by this method.
    _held = false;
    _samples = NoSamples();
    _samplePercents.clear();
    if (sample)
        Sample();
    _mesh = std::move(mesh);
    _meshShared = true;
    if (const Object* object = GetObject()) {
        if (MeshFilter* filter = object->GetComponent<MeshFilter>())
            filter->SetSharedMesh(_mesh);
    }
}

} // namespace Engine
