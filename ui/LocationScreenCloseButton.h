#pragma once

#include "ui/UiButton.h"

class UIManager;

namespace CodeBase::UI {

// The unlock screen's close button: back to the home screen.
class LocationScreenCloseButton final : public UiButton {
public:
    void Construct(UIManager& uiStateMachine)
    {
        FetchComponents();
        _uiStateMachine = &uiStateMachine;
    }
    void OnButtonClick() override;

private:
    UIManager* _uiStateMachine = nullptr;
};

} // namespace CodeBase::UI
