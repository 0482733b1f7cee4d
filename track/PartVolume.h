#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Logic::Track {

// An authored box of a part (see PartVolumeData), on the object that carries
// its BoxCollider. A volume across the road learns the road's width only
// when the part is fitted (TrackPartBuilder::UpdateRoadWidth), so until then
// it is as wide as its margins.
class PartVolume : public Engine::Component {
public:
    PartVolume() = default;

    // widthFactor: the road's width factor where the volume stands; margin:
    // metres added on each side.
    void SpanRoad(Engine::BoxCollider* box, float widthFactor, float margin);
    bool SpansRoad() const { return _spansRoad; }

    // A volume across the road becomes roadWidth x the width factor there,
    // plus its margins, wide; any other volume keeps its authored size.
    void FitTo(float roadWidth);

private:
    Engine::Handle<Engine::BoxCollider> _box;
    bool _spansRoad = false;
    float _widthFactor = 1.0f;
    float _margin = 0.0f;
};

} // namespace CodeBase::Logic::Track
