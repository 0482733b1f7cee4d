#include "track/PartVolume.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"

namespace CodeBase::Logic::Track {

void PartVolume::SpanRoad(Engine::BoxCollider* box, float widthFactor, float margin)
{
    _box = Engine::MakeHandle(box);
    _spansRoad = box != nullptr;
    _widthFactor = widthFactor;
    _margin = margin;
    FitTo(0.0f);
}

void PartVolume::FitTo(float roadWidth)
{
    Engine::BoxCollider* box = _box.Get();
    if (!_spansRoad || !box)
        return;
    Engine::Vector3 size = box->Size();
    // A zero-wide box would never report a car; keep a sliver at least.
    size.x = std::max(0.01f, std::max(0.0f, roadWidth) * _widthFactor + 2.0f * _margin);
    box->SetSize(size);
}

} // namespace CodeBase::Logic::Track
