/*
 * Enters the home screen on a click; before Construct a click does nothing.
 */
#include "ui/LocationScreenCloseButton.h"

#include "ui/HomeScreenState.h"
#include "ui/UIManager.h"

namespace CodeBase::UI {

void LocationScreenCloseButton::OnButtonClick()
{
    if (_uiStateMachine)
        _uiStateMachine->Enter<HomeScreenState>();
}

} // namespace CodeBase::UI
