#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Logic::Trials {

// One cloud of a layer: where its quad's centre lies (local to the layer),
// the radius that bounds it and its six indices in the layer's index list.
struct CloudPart {
    Engine::Vector3 Center;
    float Radius = 0.0f;
    int FirstIndex = 0;
    int IndexCount = 6;
};

} // namespace CodeBase::Logic::Trials
