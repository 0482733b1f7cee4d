/*
 * Packs pillar lines and sizes into fixed-length arrays and passes them to a shader through a
 * property block, together with the number of entries in use.
 */
#include "trials/PillarObstacles.h"

#include <algorithm>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace CodeBase::Logic::Trials {

PillarObstacles::PillarObstacles()
    : _lines(Capacity, Engine::Vector4::Zero())
    , _sizes(Capacity, Engine::Vector4::Zero())
{
}

PillarObstacles::PillarObstacles(const std::vector<Engine::Vector4>& lines, const std::vector<Engine::Vector4>& sizes)
    : PillarObstacles()
{
    // The shortest of both lists and the capacity wins, so unpaired entries are dropped too: 70
    // lines with 66 sizes give 64.
    _count = static_cast<int>(std::min({lines.size(), sizes.size(), static_cast<std::size_t>(Capacity)}));
    std::copy_n(lines.begin(), _count, _lines.begin());
    std::copy_n(sizes.begin(), _count, _sizes.begin());
}

void PillarObstacles::WriteTo(Engine::MaterialPropertyBlock& properties) const
{
    static const int linesId = Engine::Shader::PropertyToID("_PillarLines");
    static const int sizesId = Engine::Shader::PropertyToID("_PillarSizes");
    static const int countId = Engine::Shader::PropertyToID("_PillarCount");
    // The arrays go out at full length whatever the count, so their size never varies between
    // calls.
    properties.SetVectorArray(linesId, _lines);
    properties.SetVectorArray(sizesId, _sizes);
    properties.SetFloat(countId, static_cast<float>(_count));
}

} // namespace CodeBase::Logic::Trials
