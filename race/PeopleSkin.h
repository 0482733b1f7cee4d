#pragma once

#include <memory>

#include "engine/render/RenderFwd.h"

namespace CodeBase::Race {

// One look of a spectator: the animated body shown near the camera (MeshLod0)
// and the static body drawn while far (MeshLod1).
struct PeopleSkin {
    std::shared_ptr<Engine::Mesh> MeshLod0;
    std::shared_ptr<Engine::Mesh> MeshLod1;
};

} // namespace CodeBase::Race
