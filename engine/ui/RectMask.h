#pragma once

#include "engine/ui/UiBehaviour.h"

namespace Engine {

// Clips everything below it to its rectangle: the parts of graphics outside
// are not drawn and cannot be hit by pointer events. Scroll views put one on
// their viewport. Clipping is done on the triangles themselves, so it needs no
// stencil and works in every backend; a rotated mask clips to the box around it.
class RectMask final : public UiBehaviour { };

} // namespace Engine
