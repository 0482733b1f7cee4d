#pragma once

#include "engine/scene/Component.h"

namespace CodeBase::UI {

// Scales a panel designed for a given height to the height it has.
class UIContentScaler : public Engine::Component {
public:
    float _defaultHeight = 0.0f; // authored; at or below 0 the panel is left as it is

    void Awake() override;
};

} // namespace CodeBase::UI
