#pragma once

#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/RenderFwd.h"

namespace CodeBase::Logic::Trials {

// The road pillars a cloud layer parts around, packed as the cloud shader
// reads them: up to Capacity lines (x0, z0, x1, z1) and sizes (half width,
// top, bottom, 0); entries past Count stay zero. Extra pillars are dropped.
class PillarObstacles {
public:
    static constexpr int Capacity = 64;

    PillarObstacles();
    PillarObstacles(const std::vector<Engine::Vector4>& lines, const std::vector<Engine::Vector4>& sizes);

    int Count() const { return _count; }
    const std::vector<Engine::Vector4>& Lines() const { return _lines; }
    const std::vector<Engine::Vector4>& Sizes() const { return _sizes; }

    // Sets "_PillarLines", "_PillarSizes" and "_PillarCount".
    void WriteTo(Engine::MaterialPropertyBlock& properties) const;

private:
    std::vector<Engine::Vector4> _lines;
    std::vector<Engine::Vector4> _sizes;
    int _count = 0;
};

} // namespace CodeBase::Logic::Trials
