#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderFwd.h"
#include "track/JumpRampShape.h"

namespace CodeBase::Logic::Track {

// The ramp's collision mesh: the bare profile (no deck thickness, no raised
// stripes) as a top surface over the deck rows, two walls over the wall rows
// and a back face. No bottom and no front: the profile starts at the ground.
// The default ramp gives 118 vertices (38 top, 2 x 38 walls, 4 back) and 110
// triangles; the top faces up, the walls away from the ramp, the back forward.
class JumpRampColliderBuilder {
public:
    JumpRampColliderBuilder(const JumpRampShape& shape, RampSectionAt sectionAt);

    void Build(Engine::Mesh& target);

private:
    Engine::Vector3 SurfaceAt(const RampSection& section, float across, float distance) const;
    void AddSurface();
    void AddWall(float edge, bool facesLeft);
    void AddBack();
    void AddQuad(int a, int b, int c, int d);

    JumpRampShape _shape;
    RampSectionAt _sectionAt;
    std::vector<Engine::Vector3> _vertices;
    std::vector<std::uint32_t> _triangles;
};

} // namespace CodeBase::Logic::Track
