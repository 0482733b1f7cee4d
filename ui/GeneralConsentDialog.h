#pragma once

#include <functional>

#include "engine/scene/Handle.h"
#include "ui/ConsentDialog.h"
#include "ui/SimpleButton.h"

namespace CodeBase::UI {

// The general consent alone, accepted with its one button; there is no
// decline, so start-up waits here until the player accepts.
class GeneralConsentDialog final : public ConsentDialog {
public:
    // Authored parts.
    Engine::Handle<SimpleButton> _confirmButton;

    ConsentDialog& Initialize(std::function<void()> closeCallback);

private:
    void Accept();

    std::function<void()> _closeCallback;
};

} // namespace CodeBase::UI
