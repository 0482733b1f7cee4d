#include "engine/spline/SplineRebuildBatch.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineMeshGenerator.h"

#include <exception>
#include <string>

namespace Engine {

namespace {
thread_local SplineRebuildBatch* CurrentBatch = nullptr;
} // namespace

SplineRebuildBatch::SplineRebuildBatch()
    : _outer(CurrentBatch)
{
    CurrentBatch = this;
}

SplineRebuildBatch::~SplineRebuildBatch()
{
    // From here on generators build at once again (or in the outer batch),
    // including the ones a build below rebuilds in turn.
    CurrentBatch = _outer;
    for (const Handle<SplineMeshGenerator>& held : _held) {
        SplineMeshGenerator* generator = held.Get();
        if (!generator || generator->GetObject()->IsDestroyed())
            continue;
        try {
            generator->BuildIfHeld();
        } catch (const std::exception& error) {
            Log::Error("Spline", std::string("a held mesh rebuild failed: ") + error.what());
        }
    }
}

SplineRebuildBatch* SplineRebuildBatch::Current()
{
    return CurrentBatch;
}

std::size_t SplineRebuildBatch::HeldCount() const
{
    return _held.size();
}

void SplineRebuildBatch::Hold(SplineMeshGenerator& generator)
{
    _held.push_back(MakeHandle(&generator));
}

} // namespace Engine
