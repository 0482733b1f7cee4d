#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderFwd.h"
#include "track/TrackFwd.h"
#include "trials/CloudPart.h"
#include "trials/SpriteCloudStyle.h"

namespace CodeBase::Logic::Trials {

// Collects cloud quads for one layer mesh. Each cloud is four vertices at its
// centre; uv holds the atlas corners and uv2 the corner offsets in metres
// ((-w/2, -h/2), (-w/2, +h/2), (+w/2, +h/2), (+w/2, -h/2)), which the cloud
// shader turns into a billboard facing the camera.
class CloudSpriteBuilder {
public:
    static constexpr const char* MeshName = "CloudSprites";

    explicit CloudSpriteBuilder(SpriteCloudStyle style);

    // Adds a cloud whose pivot (0 bottom edge, 0.5 middle, 1 top edge) lies at
    // `position`. Draws the atlas cell, then whether it is mirrored.
    void Add(Track::SubtractiveRandom& generator, Engine::Vector3 position, float scale, float heightScale, float pivot);

    // The mesh of every cloud added: 32-bit indices past 65535 vertices, and
    // bounds grown by the largest cloud radius on every side.
    std::shared_ptr<Engine::Mesh> Build() const;

    const std::vector<CloudPart>& Parts() const { return _parts; }
    const std::vector<std::uint32_t>& Triangles() const { return _triangles; }
    float MaxRadius() const { return _maxRadius; }

private:
    SpriteCloudStyle _style;
    std::vector<Engine::Vector3> _centers;
    std::vector<Engine::Vector2> _uvs;
    std::vector<Engine::Vector2> _corners;
    std::vector<std::uint32_t> _triangles;
    std::vector<CloudPart> _parts;
    float _maxRadius = 0.0f;
};

} // namespace CodeBase::Logic::Trials
