#pragma once

#include "engine/scene/SceneFwd.h"

namespace CodeBase::UI {

// Fits every active FittedText under a root: each back to its design size,
// the layout settled at once, then every member of a group gets the
// smallest fitting size of its group and every other label its own.
// Inactive labels keep their size.
class FittedTexts {
public:
    static void Fit(Engine::Object& root);
};

} // namespace CodeBase::UI
