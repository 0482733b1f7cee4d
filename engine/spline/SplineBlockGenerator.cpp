#include "engine/spline/SplineBlockGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// A well-mixed 64-bit hash (splitmix64's finaliser), for per-block draws that
// do not depend on anything but the channel's seed and the block's index.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A draw in 0..1 for (seed, block, axis).
float Draw(int seed, int block, int axis)
{
    const std::uint64_t key = Mix(Mix(static_cast<std::uint32_t>(seed)) ^ (static_cast<std::uint64_t>(block) << 8)
        ^ static_cast<std::uint64_t>(axis));
    return static_cast<float>(static_cast<double>(key >> 11) * (1.0 / 9007199254740992.0));
}

float Pick(float low, float high, bool random, int seed, int block, int axis)
{
    return random ? low + (high - low) * Draw(seed, block, axis) : low;
}

// Keeps the sign so a mirrored axis still turns normals the right way.
float NonZero(float v)
{
    constexpr float Tiny = 1e-6f;
    if (std::abs(v) >= Tiny)
        return v;
    return v < 0.0f ? -Tiny : Tiny;
}

const Mesh& DefaultBlock()
{
    static const MeshPtr block = SplineBlockGenerator::UnitBlock();
    return *block;
}

} // namespace

SplineBlockGenerator::SplineBlockGenerator()
{
    _channels.emplace_back();
    SetMeshName("SplineBlocks");
}

SplineBlockChannel& SplineBlockGenerator::GetChannel(int index)
{
    if (index < 0 || index >= ChannelCount())
        throw std::out_of_range("block channel " + std::to_string(index) + " of " + std::to_string(ChannelCount()));
    return _channels[static_cast<std::size_t>(index)];
}

const SplineBlockChannel& SplineBlockGenerator::GetChannel(int index) const
{
    return const_cast<SplineBlockGenerator*>(this)->GetChannel(index);
}

SplineBlockChannel& SplineBlockGenerator::AddChannel(std::string name)
{
    SplineBlockChannel channel;
    channel.name = std::move(name);
    return AddChannel(channel);
}

SplineBlockChannel& SplineBlockGenerator::AddChannel(const SplineBlockChannel& channel)
{
    _channels.push_back(channel);
    return _channels.back();
}

SplineBlockChannel& SplineBlockGenerator::CopyChannel(int index)
{
    const SplineBlockChannel copy = GetChannel(index);
    return AddChannel(copy);
}

void SplineBlockGenerator::RemoveChannel(int index)
{
    GetChannel(index);
    _channels.erase(_channels.begin() + index);
}

MeshPtr SplineBlockGenerator::UnitBlock()
{
    auto mesh = std::make_shared<Mesh>("UnitBlock");
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
    // Each face: four corners round its edge, split along corner 0 to corner 2,
    // wound to face `normal`.
    auto face = [&](Vector3 normal, Vector3 c0, Vector3 c1, Vector3 c2, Vector3 c3) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const Vector3 corners[4] = {c0, c1, c2, c3};
        const Vector2 uvs[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        for (int i = 0; i < 4; ++i) {
            vertices.push_back(corners[i]);
            normals.push_back(normal);
            uv.push_back(uvs[i]);
        }
        auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            triangles.insert(triangles.end(), {a, b, c});
            if (Vector3::Dot(n, normal) < 0.0f)
                std::swap(triangles[triangles.size() - 1], triangles[triangles.size() - 2]);
        };
        add(base, base + 1, base + 2);
        add(base, base + 2, base + 3);
    };
    constexpr float H = 0.5f;
    // Corner names: left/right (x), start/end (z); top y = +H.
    const Vector3 ls{-H, H, -H}, rs{H, H, -H}, le{-H, H, H}, re{H, H, H};
    const Vector3 lsb{-H, -H, -H}, rsb{H, -H, -H}, leb{-H, -H, H}, reb{H, -H, H};
    face(Vector3::Up(), ls, le, re, rs); // top: (ls, le, re) and (ls, re, rs)
    face(Vector3::Down(), lsb, leb, reb, rsb); // bottom, the same diagonal seen from below
    face(Vector3::Left(), lsb, ls, le, leb); // left side
    face(Vector3::Right(), rsb, rs, re, reb); // right side
    face(Vector3::Back(), lsb, ls, rs, rsb); // start cap
    face(Vector3::Forward(), leb, le, re, reb); // end cap
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(0, std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

void SplineBlockGenerator::Build(SplineMeshBuffer& out)
{
    std::size_t vertices = 0;
    for (const SplineBlockChannel& channel : _channels) {
        const Mesh& source = channel.source ? *channel.source : DefaultBlock();
        vertices += static_cast<std::size_t>(std::max(0, channel.count)) * source.vertices.size();
    }
    // (Capped: a count run wild grows the buffer as it goes, as before.)
    out.ReserveVertices(std::min(vertices, std::size_t{1} << 20));
    for (const SplineBlockChannel& channel : _channels) {
        const Mesh& source = channel.source ? *channel.source : DefaultBlock();
        AddChannelBlocks(out, channel, source);
    }
}

void SplineBlockGenerator::AddChannelBlocks(
    SplineMeshBuffer& out, const SplineBlockChannel& channel, const Mesh& source) const
{
    auto clamp01 = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    const double from = clamp01(channel.clipFrom), to = clamp01(channel.clipTo);
    if (channel.count <= 0 || to <= from || source.vertices.empty())
        return;

    float zMin = std::numeric_limits<float>::max(), zMax = std::numeric_limits<float>::lowest();
    for (const Vector3& v : source.vertices) {
        zMin = std::min(zMin, v.z);
        zMax = std::max(zMax, v.z);
    }
    const float depth = zMax - zMin;
    const bool hasNormals = source.normals.size() == source.vertices.size();
    const bool hasUv = source.uv.size() == source.vertices.size();
    const bool hasColors = source.colors.size() == source.vertices.size();

    // A block's vertices stand on a few cross-sections (a unit block on two):
    // each distinct place along the source is sampled once per block, with
    // exactly the arithmetic a sample per vertex would do.
    std::vector<double> alongs; // distinct, in first-seen order
    std::vector<std::size_t> sectionOf(source.vertices.size());
    {
        std::unordered_map<std::uint64_t, std::size_t> seen;
        for (std::size_t k = 0; k < source.vertices.size(); ++k) {
            const Vector3& v = source.vertices[k];
            const double along = depth > 0.0f ? (v.z - zMin) / depth : 0.5;
            std::uint64_t bits;
            std::memcpy(&bits, &along, sizeof bits);
            const auto [at, added] = seen.emplace(bits, alongs.size());
            if (added)
                alongs.push_back(along);
            sectionOf[k] = at->second;
        }
    }
    // Vertices on one cross-section with one source normal get one normal
    // (a unit block's 24 vertices have 10 such pairs): each pair's normal is
    // worked out once per block, with the arithmetic a vertex would do.
    std::vector<std::pair<std::size_t, Vector3>> facings; // (section, source normal), distinct, first-seen order
    std::vector<std::size_t> facingOf(source.vertices.size());
    {
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> seen; // by section and normal bits
        for (std::size_t k = 0; k < source.vertices.size(); ++k) {
            const Vector3 n = hasNormals ? source.normals[k] : Vector3::Up();
            std::uint32_t bits[3];
            std::memcpy(bits, &n.x, sizeof(float));
            std::memcpy(bits + 1, &n.y, sizeof(float));
            std::memcpy(bits + 2, &n.z, sizeof(float));
            const std::uint64_t key = (static_cast<std::uint64_t>(sectionOf[k]) << 48)
                ^ (static_cast<std::uint64_t>(bits[0]) * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::uint64_t>(bits[1]) << 21)
                ^ bits[2];
            std::vector<std::size_t>& candidates = seen[key];
            std::size_t found = facings.size();
            for (std::size_t c : candidates) {
                const auto& [section, normal] = facings[c];
                if (section == sectionOf[k] && std::memcmp(&normal, &n, sizeof(Vector3)) == 0) {
                    found = c;
                    break;
                }
            }
            if (found == facings.size()) {
                candidates.push_back(found);
                facings.emplace_back(sectionOf[k], n);
            }
            facingOf[k] = found;
        }
    }
    std::vector<Vector3> facingNormals(facings.size());

    struct Section {
        SplineSample sample;
        Vector3 lift;
        double percent = 0.0;
    };
    std::vector<Section> sections(alongs.size());
    // Neighbouring blocks meet at the same fractions (one block's end is the
    // next one's start, bit for bit): each frame is worked out once.
    std::array<std::pair<std::uint64_t, Section>, 4> recent{};
    std::size_t filled = 0, next = 0;
    const auto sectionAt = [&](double f) -> const Section& {
        std::uint64_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (std::size_t i = 0; i < filled; ++i) {
            if (recent[i].first == bits)
                return recent[i].second;
        }
        auto& [key, section] = recent[next];
        next = (next + 1) % recent.size();
        filled = std::min(filled + 1, recent.size());
        key = bits;
        section.sample = SampleBetween(f);
        const SplineSample& s = section.sample;
        // Height goes along the up vector made perpendicular to the road's
        // direction (as a reader of the samples lifts points onto the top);
        // the offset goes along up itself.
        section.lift = (s.up - s.forward * Vector3::Dot(s.forward, s.up)).Normalized();
        if (section.lift == Vector3::Zero())
            section.lift = s.up;
        section.percent = PercentAtFraction(f);
        return section;
    };

    for (int block = 0; block < channel.count; ++block) {
        const double f0 = from + (to - from) * block / channel.count;
        const double f1 = block + 1 == channel.count ? to : from + (to - from) * (block + 1) / channel.count;
        const Vector3 scale{Pick(channel.minScale.x, channel.maxScale.x, channel.randomScale, channel.seed, block, 0),
            Pick(channel.minScale.y, channel.maxScale.y, channel.randomScale, channel.seed, block, 1),
            Pick(channel.minScale.z, channel.maxScale.z, channel.randomScale, channel.seed, block, 2)};
        const Vector2 offset{
            Pick(channel.minOffset.x, channel.maxOffset.x, channel.randomOffset, channel.seed, block, 3),
            Pick(channel.minOffset.y, channel.maxOffset.y, channel.randomOffset, channel.seed, block, 4)};
        // A negative scale mirrors the block: keep its faces pointing outward.
        const bool mirrored = (scale.x < 0.0f) != (scale.y < 0.0f);
        const Vector3 end = sectionAt(f1).sample.position;
        const Vector3 start = sectionAt(f0).sample.position;
        const float length = (end - start).Magnitude();
        const float stretch = depth > 0.0f ? NonZero(length / depth) : 1.0f;

        for (std::size_t i = 0; i < alongs.size(); ++i)
            sections[i] = sectionAt(f0 + (f1 - f0) * alongs[i]);

        for (std::size_t c = 0; c < facings.size(); ++c) {
            const auto& [at, n] = facings[c];
            const Section& section = sections[at];
            const SplineSample& s = section.sample;
            facingNormals[c] = (s.right * (n.x / NonZero(scale.x * s.size)) + section.lift * (n.y / NonZero(scale.y))
                + s.forward * (n.z / stretch))
                                   .Normalized();
        }

        const auto base = static_cast<std::uint32_t>(out.VertexCount());
        for (std::size_t k = 0; k < source.vertices.size(); ++k) {
            const Vector3& v = source.vertices[k];
            const Section& section = sections[sectionOf[k]];
            const SplineSample& s = section.sample;
            const Vector3& lift = section.lift;
            const float across = (v.x * scale.x + offset.x) * s.size;
            const Vector3 position = s.position + s.right * across + lift * (v.y * scale.y) + s.up * offset.y;

            const Vector3& normal = facingNormals[facingOf[k]];
            const Vector2 sourceUv = hasUv ? source.uv[k] : Vector2::Zero();
            const Color tint = hasColors ? source.colors[k] : Color::White();
            const Color color{tint.r * s.color.r, tint.g * s.color.g, tint.b * s.color.b, tint.a * s.color.a};
            out.AddVertex(position, normal, MapUv(sourceUv.x, section.percent), color, sourceUv);
        }
        const int slot = std::max(0, channel.materialSlot);
        for (int sub = 0; sub < source.SubMeshCount(); ++sub) {
            const auto& indices = source.GetTriangles(sub);
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const std::uint32_t a = base + indices[i];
                const std::uint32_t b = base + indices[i + 1];
                const std::uint32_t c = base + indices[i + 2];
                if (mirrored)
                    out.AddTriangle(a, c, b, slot + sub);
                else
                    out.AddTriangle(a, b, c, slot + sub);
            }
        }
    }
}

} // namespace Engine
