#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "ui/Toggle.h"

namespace CodeBase::UI {

// One line of a consent dialog: its description (authored in the template)
// and its switch.
class ConsentItem final : public Engine::Component {
public:
    // Authored parts.
    Engine::Handle<Toggle> _toggle;
    Engine::Handle<Engine::Text> _descriptionLabel;

    // Called whenever the player flips the switch (not for Initialize's own
    // switch).
    std::function<void()> Changed;

    // Sets the switch, then starts following it.
    void Initialize(bool isGiven);
    bool IsGiven() const;
};

} // namespace CodeBase::UI
