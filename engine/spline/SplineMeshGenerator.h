#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMeshBuffer.h"
#include "engine/spline/SplineSample.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// What every mesh generator along a spline shares: the spline, the stretch of
// it to cover, how densely to sample it, texture scaling and the output mesh.
//
// Two kinds of 0..1 coordinate meet here. A spline parameter is the spline's
// own. A generator percent is the same thing unless UniformSample() is set,
// when it is the share of the spline's length in metres instead. The clip
// range is in generator percents; samples report spline parameters.
//
// Rebuild() samples the clipped stretch evenly (in generator percent), lets
// the concrete generator lay its geometry on those samples and replaces the
// content of the output mesh. The mesh is in the local space of this
// component's object (where its MeshRenderer draws it) and every triangle
// faces outward: (p, q, r) faces along (q - p) x (r - p). When the object has
// a MeshFilter, the output becomes its mesh.
//
// While the component is enabled it also rebuilds whenever its spline is
// rebuilt (inside a SplineRebuildBatch: once, later, see there); disable it
// to freeze the mesh as built. Rebuild() itself works either way.
class SplineMeshGenerator : public Component {
public:
    ~SplineMeshGenerator() override;

    // --- the spline ----------------------------------------------------------------
    Spline* GetSpline() const { return _spline.Get(); }
    void SetSpline(Spline* spline);

    // --- which stretch, how finely -----------------------------------------------
    double ClipFrom() const { return _clipFrom; }
    double ClipTo() const { return _clipTo; }
    // Both ends are clamped to 0..1; a range given backwards is logged and
    // left empty (from..from), which builds nothing.
    void SetClipRange(double from, double to);
    bool UniformSample() const { return _uniformSample; }
    void SetUniformSample(bool uniform) { _uniformSample = uniform; }
    // Samples per spline sample (the spline's SampleRate per segment): 2 lays
    // twice as many. Values at or below 0 count as the default 1.
    double SampleResolution() const { return _resolution; }
    void SetSampleResolution(double resolution) { _resolution = resolution > 0.0 ? resolution : 1.0; }

    // --- texture coordinates ---------------------------------------------------------
    // Generated coordinates are multiplied by the scale, then the offset added.
    // Along the spline, v is the generator percent; so scale (1, 1 / (b - a))
    // with offset (0, -a / (b - a)) makes v run 0..1 over the stretch a..b.
    Vector2 UvScale() const { return _uvScale; }
    Vector2 UvOffset() const { return _uvOffset; }
    void SetUvScale(Vector2 scale) { _uvScale = scale; }
    void SetUvOffset(Vector2 offset) { _uvOffset = offset; }

    // --- building ---------------------------------------------------------------------
    void Rebuild();
    // Raised after every rebuild.
    Event<> Rebuilt;
    // The output, created on first build and refilled by every later one.
    const MeshPtr& GetMesh() const
    {
        BuildIfHeld();
        return _mesh;
    }
    // Builds into this mesh from now on (nullptr: a new one at the next build).
    void SetMesh(MeshPtr mesh)
    {
        _mesh = std::move(mesh);
        _meshShared = false;
    }
    const std::string& MeshName() const { return _meshName; }
    void SetMeshName(std::string name);

    // --- one mesh for copies placed apart -------------------------------------------------
    // What Rebuild() would lay with the spline's object at the origin,
    // unturned and unscaled, and this object standing on the spline's: a new
    // mesh in the spline's own space, wherever the two stand now. Copies of
    // one part that are only moved apart can all show it (ShowShared). This
    // generator's output and samples are left as they were.
    MeshPtr BuildUnplaced();
    // True while a build where this stands lays BuildUnplaced()'s mesh to
    // within float rounding: its object stands on the spline's (is it, or a
    // child with no pose of its own), and the spline's is only moved.
    bool BuildsAlikeUnplaced() const;
    // The samples ClippedSamples() would hold after that build.
    std::vector<SplineSample> UnplacedSamples();
    // Shows `mesh`, built elsewhere, as this generator's output and its
    // MeshFilter's, in place of a build of its own; a rebuild held back by a
    // batch is dropped. With `sample`, the clipped stretch is sampled where
    // the spline stands, as a build samples it, for readers of
    // ClippedSamples(); without, they are empty. The next Rebuild() builds
    // into a new mesh, never into the shared one.
    void ShowShared(MeshPtr mesh, bool sample = false);

    // --- what the last build stood on ----------------------------------------------------
    // The samples of the clipped stretch, evenly spaced in generator percent,
    // in world space, as of the last build (empty before it, or when there is
    // no spline or nothing to cover). `percent` is the spline parameter.
    const std::vector<SplineSample>& ClippedSamples() const
    {
        BuildIfHeld();
        return *_samples;
    }
    // The frame between the clipped samples at a fraction 0..1 of them: position,
    // size and percent blended linearly, directions blended and re-normalised.
    // This is the frame the generators build on, so anything reading the road
    // this way sits exactly on the generated faces. Needs 2 samples (throws
    // std::logic_error otherwise).
    SplineSample SampleBetween(double fraction) const;
    // The generator percent at a fraction of the clipped stretch.
    double PercentAtFraction(double fraction) const { return _clipFrom + (_clipTo - _clipFrom) * fraction; }

    // --- reading the spline in generator percents -------------------------------------------
    // The spline parameter of a generator percent (0 without a spline).
    double SplinePercent(double percent) const;
    // The spline's sample at a generator percent (a default sample without a spline).
    SplineSample Evaluate(double percent) const;

    // True while a rebuild is held back by a SplineRebuildBatch.
    bool IsRebuildHeld() const { return _held; }
    // Builds now if a rebuild is held back; nothing otherwise.
    void BuildIfHeld() const
    {
        if (_held)
            const_cast<SplineMeshGenerator*>(this)->Rebuild();
    }

    void OnEnable() override;
    void OnDisable() override;

protected:
    SplineMeshGenerator();

    // Lays the geometry on ClippedSamples() (at least two when called), in
    // world space; Rebuild moves it into the object's local space.
    virtual void Build(SplineMeshBuffer& out) = 0;
    // Texture coordinates after scale and offset.
    Vector2 MapUv(float u, double percent) const;
    // A flat strip facing the spline's up, one row of vertices per clipped
    // sample, `slices` quads across from `left` to `right` (metres to the
    // right of the spline at width factor 1; both scale with the factor).
    // `lift` moves it along up, `ahead` along the direction of travel. u runs
    // 0..1 from left to right. Quads are split along the diagonal from the
    // left of one row to the right of the next, as block tops are.
    void AddStrip(SplineMeshBuffer& out, float left, float right, int slices, float lift, float ahead) const;

private:
    void Follow();
    void Sample();
    // Samples the clipped stretch of `curve`; `sharing` (the spline the
    // curve is of, or null) trades the samples with the other generators
    // sampling it alike.
    void SampleAlong(const SplineCurve& curve, const Spline* sharing);
    double PercentOn(const SplineCurve& curve, double percent) const;
    // Runs `use` with the samples of the unplaced curve lent to this
    // generator in place of its own.
    void WithUnplacedSamples(const std::function<void()>& use);

    Handle<Spline> _spline;
    Subscription _followed;
    double _clipFrom = 0.0;
    double _clipTo = 1.0;
    bool _uniformSample = false;
    double _resolution = 1.0;
    Vector2 _uvScale{1.0f, 1.0f};
    Vector2 _uvOffset{0.0f, 0.0f};
    MeshPtr _mesh;
    bool _meshShared = false; // _mesh is shown, not ours to build into
    std::string _meshName = "SplineMesh";
    // Shared with the other generators sampling the spline the same way.
    std::shared_ptr<const std::vector<SplineSample>> _samples = NoSamples();
    static const std::shared_ptr<const std::vector<SplineSample>>& NoSamples();
    std::vector<double> _samplePercents; // generator percent of each sample
    bool _held = false; // a spline rebuild waits in a SplineRebuildBatch
};

} // namespace Engine
