#pragma once

#include "engine/scene/Handle.h"
#include "engine/spline/SplineFwd.h"

#include <cstddef>
#include <vector>

namespace Engine {

// Gathers the rebuilds that mesh generators make when their spline is
// rebuilt, so that a generator whose spline moves and whose settings then
// change builds once instead of once per step:
//
//     {
//         SplineRebuildBatch batch;
//         part.SetPosition(...); road.Rebuild();   // generators hold their rebuild
//         layer.SetChannel(...); layer.Rebuild();  // builds now, once
//     }                                            // the rest build here
//
// While a batch lives on this thread, a generator following a rebuilt spline
// holds one rebuild instead of building. It builds at the first of: its own
// Rebuild(); the first read of what it built (GetMesh, ClippedSamples,
// SampleBetween); the end of the batch (held generators build there in the
// order they were held; destroyed ones are skipped). Building is a function
// of the spline, the settings and the object's pose only, so what every
// reader sees is what it would have seen without the batch.
//
// Batches nest: an inner one builds what it held when it ends. A batch
// belongs to the scope that made it and must end on the thread that made it.
class SplineRebuildBatch {
public:
    SplineRebuildBatch();
    // Builds every generator still holding a rebuild. A build that throws is
    // logged; the others still build.
    ~SplineRebuildBatch();
    SplineRebuildBatch(const SplineRebuildBatch&) = delete;
    SplineRebuildBatch& operator=(const SplineRebuildBatch&) = delete;

    // The innermost batch of this thread (null: none, generators build at once).
    static SplineRebuildBatch* Current();
    // Called by a generator when it starts holding a rebuild.
    void Hold(SplineMeshGenerator& generator);
    // Generators holding a rebuild in this batch (some may have built since).
    std::size_t HeldCount() const;

private:
    SplineRebuildBatch* _outer;
    std::vector<Handle<SplineMeshGenerator>> _held;
};

} // namespace Engine
