#include "engine/physics/detail/MeshShapeCache.h"

#include <chrono>
#include <cstring>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <LinearMath/btAabbUtil2.h>

namespace Engine::detail {

namespace {

// Rough bytes per triangle of Bullet's cooked data: two quantized tree nodes
// (16 bytes each) and the seam record with its hash-map slots.
constexpr std::size_t CookedBytesPerTriangle = 2 * 16 + 40;

// A 64-bit mix (the finaliser of MurmurHash3): each word of input moves
// every bit of the state.
std::uint64_t Mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

template <typename T> std::uint64_t HashWords(std::uint64_t h, const std::vector<T>& values)
{
    static_assert(sizeof(T) == 4);
    const std::size_t count = values.size();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(values.data());
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        std::uint64_t word;
        std::memcpy(&word, bytes + 4 * i, 8);
        h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
        h ^= h >> 29;
    }
    if (i < count) {
        std::uint32_t word;
        std::memcpy(&word, bytes + 4 * i, 4);
        h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
    }
    return Mix(h ^ count);
}

template <typename T> bool SameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The local bounds Bullet's triangle mesh shape works out for itself when
// it is made (the supporting vertex along each axis, both ways, over every
// triangle inside its huge search box, plus the concave shape's margin of
// 0), found in one pass instead of six through virtual callbacks: the same
// vertex wins each search (the first strictly beyond the others, by the
// same dot products), so the bounds are the same bits.
void Bounds(const CookedMesh& mesh, btVector3& aabbMin, btVector3& aabbMax)
{
    const btVector3 large(btScalar(BT_LARGE_FLOAT), btScalar(BT_LARGE_FLOAT), btScalar(BT_LARGE_FLOAT));
    const btVector3 searchMin = -large;
    const btVector3 searchMax = large;
    const btVector3 directions[6] = {btVector3(1, 0, 0), btVector3(-1, 0, 0), btVector3(0, 1, 0),
        btVector3(0, -1, 0), btVector3(0, 0, 1), btVector3(0, 0, -1)};
    btScalar best[6];
    btVector3 support[6];
    for (int d = 0; d < 6; ++d) {
        best[d] = -btScalar(BT_LARGE_FLOAT);
        support[d] = btVector3(0, 0, 0);
    }
    const std::size_t triangles = mesh.indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        btVector3 corners[3];
        for (int j = 0; j < 3; ++j) {
            const auto at = static_cast<std::size_t>(mesh.indices[3 * t + static_cast<std::size_t>(j)]) * 3;
            corners[j].setValue(mesh.vertices[at], mesh.vertices[at + 1], mesh.vertices[at + 2]);
        }
        if (!TestTriangleAgainstAabb2(corners, searchMin, searchMax))
            continue;
        for (const btVector3& corner : corners) {
            for (int d = 0; d < 6; ++d) {
                const btScalar dot = directions[d].dot(corner);
                if (dot > best[d]) {
                    best[d] = dot;
                    support[d] = corner;
                }
            }
        }
    }
    const btScalar margin(0.0);
    for (int i = 0; i < 3; ++i) {
        aabbMax[i] = support[2 * i][i] + margin;
        aabbMin[i] = support[2 * i + 1][i] - margin;
    }
}

} // namespace

MeshShapeCache::MeshShapeCache(std::size_t idleBudget)
    : _idleBudget(idleBudget)
{
}

std::uint64_t MeshShapeCache::HashOf(const CookedMesh& mesh)
{
    return HashWords(HashWords(0x5eed, mesh.vertices), mesh.indices);
}

bool MeshShapeCache::SameTriangles(const CookedMesh& a, const CookedMesh& b)
{
    // Bit for bit, so that -0 and 0 (or two NaNs) never pass for each other:
    // equal input is what makes the shared cook exact.
    return SameBits(a.vertices, b.vertices) && SameBits(a.indices, b.indices)
        && SameBits(a.sourceTriangle, b.sourceTriangle);
}

void MeshShapeCache::Prepare(CookedMesh& mesh)
{
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    part.m_numVertices = static_cast<int>(mesh.vertices.size() / 3);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = 3 * static_cast<int>(sizeof(btScalar));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    mesh.array.addIndexedMesh(part, PHY_INTEGER);
    btVector3 aabbMin, aabbMax;
    Bounds(mesh, aabbMin, aabbMax);
    mesh.array.setPremadeAabb(aabbMin, aabbMax);
    // Bounds now, the tree later: Bullet's constructor builds the very same
    // tree when asked to, from the same bounds.
    mesh.shape = std::make_unique<btBvhTriangleMeshShape>(&mesh.array, true, false);
    mesh.bytes = sizeof(CookedMesh) + 4 * (mesh.vertices.size() + mesh.indices.size() + mesh.sourceTriangle.size())
        + CookedBytesPerTriangle * static_cast<std::size_t>(part.m_numTriangles);
}

void MeshShapeCache::Build(CookedMesh& mesh)
{
    mesh.shape->buildOptimizedBvh();
    btGenerateInternalEdgeInfo(mesh.shape.get(), &mesh.edges);
    mesh.built = true;
    ++_cooks;
}

void MeshShapeCache::EnsureBuilt(const CookedMesh& mesh)
{
    // Every cooked mesh is made and owned, unconst, by the cache.
    if (!mesh.built)
        Build(const_cast<CookedMesh&>(mesh));
}

void MeshShapeCache::BuildPending(double budgetMilliseconds)
{
    if (_pending.empty())
        return;
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    std::size_t done = 0;
    bool built = false;
    for (; done < _pending.size(); ++done) {
        if (built && std::chrono::duration<double, std::milli>(Clock::now() - began).count() >= budgetMilliseconds)
            break;
        const std::shared_ptr<CookedMesh> mesh = _pending[done].lock();
        // Held by the cache, by us and by at least one collider: still wanted.
        // An idle one goes back on the list if a collider takes it again.
        if (mesh && !mesh->built && mesh.use_count() > 2) {
            Build(*mesh);
            built = true;
        }
    }
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(done));
}

std::shared_ptr<const CookedMesh> MeshShapeCache::Cook(std::unique_ptr<CookedMesh> mesh)
{
    const std::uint64_t hash = HashOf(*mesh);
    const auto [from, to] = _byHash.equal_range(hash);
    for (auto it = from; it != to; ++it) {
        const Entries::iterator entry = it->second;
        if (!SameTriangles(*entry->mesh, *mesh))
            continue;
        _entries.splice(_entries.begin(), _entries, entry);
        ++_reuses;
        if (!entry->mesh->built)
            _pending.push_back(entry->mesh);
        return entry->mesh;
    }
    Prepare(*mesh);
    _entries.push_front(Entry{hash, std::shared_ptr<CookedMesh>(std::move(mesh))});
    _byHash.emplace(hash, _entries.begin());
    _pending.push_back(_entries.front().mesh);
    std::shared_ptr<const CookedMesh> cooked = _entries.front().mesh;
    TrimIdle();
    return cooked;
}

void MeshShapeCache::TrimIdle()
{
    // Only the cache holds an idle shape; the oldest go first.
    std::size_t idle = 0;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->mesh.use_count() > 1) {
            ++it;
            continue;
        }
        idle += it->mesh->bytes;
        if (idle <= _idleBudget) {
            ++it;
            continue;
        }
        const auto [from, to] = _byHash.equal_range(it->hash);
        for (auto at = from; at != to; ++at) {
            if (at->second == it) {
                _byHash.erase(at);
                break;
            }
        }
        it = _entries.erase(it);
    }
}

} // namespace Engine::detail
