#pragma once

// Cooked mesh shapes shared between mesh colliders with the same triangles.
// Included only by the physics .cpp files.
//
// Cooking a mesh (its bounding-volume tree and the seam data of every edge)
// is by far the dearest thing a collider does, and a track is built from a
// few part templates placed again and again: the road pieces of two parts of
// one template at one road width hold the same vertices in their own frames,
// only their objects stand elsewhere. A cooked shape is a pure function of
// the scaled vertices and triangles it was cooked from, so colliders whose
// triangles match bit for bit share one, and a body built on the shared shape
// collides exactly as one built on its own cook would.
//
// Shapes nobody uses any more are kept (the next race builds the same parts
// again) up to a budget of memory, the least recently used let go first.
//
// The dear part waits behind the curtain: a shape is handed out knowing only
// its bounds (all the broad phase asks for). Its tree and seam data are built
// at the latest when a pair or a query first reaches the shape in the narrow
// phase (EnsureBuilt), and before that a few at a time, within a budget per
// physics step (BuildPending), while the home screen shows. The tree is the
// same whenever it is built, so when it is built changes nothing a body or a
// query sees. A mesh assigned again before it was built is never cooked.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/PhysicsRecords.h"

namespace Engine::detail {

class MeshShapeCache {
public:
    // Cooked data kept while no collider uses it, in bytes (estimated).
    static constexpr std::size_t DefaultIdleBudget = std::size_t{24} << 20;

    explicit MeshShapeCache(std::size_t idleBudget = DefaultIdleBudget);

    // The cooked shape for these triangles: a shared earlier cook when one
    // matches exactly, else a fresh one (which is then kept for others).
    // `mesh` holds the scaled vertices, the triangles and their source
    // triangles, and no shape yet; it is either consumed or dropped.
    std::shared_ptr<const CookedMesh> Cook(std::unique_ptr<CookedMesh> mesh);
    // Builds handed-out shapes a collider still uses, oldest first, until
    // `budgetMilliseconds` have passed (at least one; all with infinity).
    // Cheap when there is nothing to do.
    void BuildPending(double budgetMilliseconds);
    // Builds this shape's tree now if it has none yet.
    void EnsureBuilt(const CookedMesh& mesh);

    // Shapes whose tree was built, and colliders that took a kept shape.
    std::uint64_t Cooks() const { return _cooks; }
    std::uint64_t Reuses() const { return _reuses; }
    // Shapes held, in use or idle.
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::uint64_t hash = 0;
        std::shared_ptr<CookedMesh> mesh;
    };
    using Entries = std::list<Entry>; // most recently used first

    static std::uint64_t HashOf(const CookedMesh& mesh);
    static bool SameTriangles(const CookedMesh& a, const CookedMesh& b);
    static void Prepare(CookedMesh& mesh);
    void Build(CookedMesh& mesh);
    void TrimIdle();

    std::size_t _idleBudget;
    Entries _entries;
    std::unordered_multimap<std::uint64_t, Entries::iterator> _byHash;
    std::vector<std::weak_ptr<CookedMesh>> _pending; // handed out, not built yet, oldest first
    std::uint64_t _cooks = 0;
    std::uint64_t _reuses = 0;
};

} // namespace Engine::detail
