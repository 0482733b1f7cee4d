#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/SceneFwd.h"

namespace Engine {

// Merges many static meshes into a few to cut draw calls: the mesh renderers
// found are grouped by the exact name of each slot's material (case and
// suffixes count: "Containers" and "Containers (Instance)" are two groups), and
// each group becomes one mesh drawn by a StaticBatchRenderer on the batch root.
// Objects tagged "no_batch", inactive objects, disabled renderers, empty or
// broken meshes and slots batched before are left to draw on their own.
// Vertices keep their order of discovery (callers sort the list first when
// the order matters, e.g. along the track).
class StaticBatching {
public:
    static constexpr std::string_view NoBatchTag = "no_batch";

    // Batches root and everything below it (depth-first, children in order).
    // Returns the number of batches made.
    static int Combine(Object& root);
    // Batches exactly the renderers on these objects (not their children),
    // under root as batch root.
    static int Combine(const std::vector<Object*>& objects, Object& root);
};

} // namespace Engine
