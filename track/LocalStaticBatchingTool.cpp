/*
 * When started, applies a sorting order to the active mesh renderers below its object, if one
 * above zero is set, and then hands them to static batching. It combines either the whole
 * hierarchy or a list picked here.
 */
#include "track/LocalStaticBatchingTool.h"

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Object.h"
#include "track/TrackStaticBatching.h"

namespace CodeBase::Logic::Track {

void LocalStaticBatchingTool::Start()
{
    Engine::Object& self = *GetObject();
    std::vector<Engine::Object*> descendants = TrackStaticBatching::Descendants(self);
    if (_combineAll) {
        // An order of zero or less leaves the renderers' own orders untouched.
        if (_renderOrder > 0) {
            for (Engine::Object* object : descendants) {
                auto* renderer = object->GetComponent<Engine::MeshRenderer>();
                if (renderer && object->ActiveInHierarchy())
                    renderer->SetSortingOrder(_renderOrder);
            }
        }
        Engine::StaticBatching::Combine(self);
        return;
    }
    std::vector<Engine::Object*> listed;
    for (Engine::Object* object : descendants) {
        auto* renderer = object->GetComponent<Engine::MeshRenderer>();
        if (!renderer || !object->ActiveInHierarchy())
            continue;
        if (_renderOrder > 0)
            renderer->SetSortingOrder(_renderOrder);
        // Tagged objects still get the sorting order above and are only left out of the batch; the
        // combine-all branch does not look at the tag.
        if (!object->CompareTag(NoBatchTag))
            listed.push_back(object);
    }
    if (!listed.empty())
        Engine::StaticBatching::Combine(listed, self);
}

} // namespace CodeBase::Logic::Track
