#pragma once

#include "engine/ui/Text.h"
#include <functional>
#include <string>

#include "engine/scene/Handle.h"
#include "ui/UiButton.h"

namespace CodeBase::UI {

// A button with a text label whose owner says what a click does; without a
// callback a click does nothing.
class LabeledButton final : public UiButton {
public:
    Engine::Handle<Engine::Text> Label;

    // Replaces the callback given before.
    void SetCallback(std::function<void()> callback) { _clickCallback = std::move(callback); }
    void UpdateLabel(const std::string& text);
    void Activate() { ActivateButton(); }
    void Deactivate() { DisableButton(); }

protected:
    void OnButtonClick() override
    {
        if (_clickCallback)
            _clickCallback();
    }

private:
    std::function<void()> _clickCallback;
};

} // namespace CodeBase::UI
