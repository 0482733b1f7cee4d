#pragma once

#include "engine/ui/UIFwd.h"

namespace Engine {

// The layout pass over a subtree (canvases run it when something changed;
// call it to have sizes settled at once, as text fitting does).
class LayoutRebuilder {
public:
    // Horizontal inputs (children first), horizontal controllers (parents
    // first), then the same vertically. Inactive objects are skipped.
    static void Rebuild(RectTransform& root);
};

} // namespace Engine
