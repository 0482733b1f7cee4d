#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// Gives its object's renderer its own "_Color" through the per-renderer
// override when it starts; the shared material stays as it is.
class SetMPBColor : public Engine::Component {
public:
    explicit SetMPBColor(const Engine::Color& color = Engine::Color(1, 1, 1, 1))
        : _objectColor(color)
    {
    }

    void Start() override;

private:
    Engine::Color _objectColor;
};

} // namespace CodeBase::Logic::Track
