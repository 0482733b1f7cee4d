#pragma once

#include <functional>

#include "ui/UiButton.h"

namespace CodeBase::Garage {

// A garage button whose owner says what a click does: the close button, the
// home screen's garage button, the page arrows, the palette unlock. Without
// a callback a click does nothing; a greyed-out button cannot be clicked.
class GarageButton : public UI::UiButton {
public:
    // Replaces the callback given before.
    void SetCallback(std::function<void()> callback)
    {
        FetchComponents();
        _callback = std::move(callback);
    }
    void SetInteractable(bool interactable)
    {
        FetchComponents();
        if (interactable)
            ActivateButton();
        else
            DisableButton();
    }
    bool IsInteractable() const;
    // What a click does, for the owner's own click paths (a video reward).
    void Click() { OnButtonClick(); }

protected:
    void OnButtonClick() override
    {
        if (_callback)
            _callback();
    }

private:
    std::function<void()> _callback;
};

// The garage's close button: back to the home screen.
class CloseShopButton final : public GarageButton { };
// The next-page and previous-page arrows of a paged list.
class PageListButton final : public GarageButton { };

} // namespace CodeBase::Garage
