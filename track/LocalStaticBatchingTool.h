#pragma once

#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// Batches the scenery below its object when it starts. With CombineAll the
// whole hierarchy goes (after giving every active renderer RenderOrder when
// that is above 0); without, only renderers on objects active in the
// hierarchy count: each gets the sorting order, and those not tagged
// "no_batch" are batched under this object (a tagged one keeps its own draw).
class LocalStaticBatchingTool : public Engine::Component {
public:
    static constexpr const char* NoBatchTag = "no_batch";

    LocalStaticBatchingTool(int renderOrder = -1, bool combineAll = true)
        : _renderOrder(renderOrder)
        , _combineAll(combineAll)
    {
    }

    void Start() override;

private:
    int _renderOrder;
    bool _combineAll;
};

} // namespace CodeBase::Logic::Track
