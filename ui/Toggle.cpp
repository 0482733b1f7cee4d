/*
 * Keeps the on/off state, reports each switch and then redraws the track and knob.
 */
#include "ui/Toggle.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

void Toggle::Set(bool on)
{
    _isOn = on;
    // The callback already reads the new IsOn(), while the colours and knob still show the old
    // state.
    if (Changed)
        Changed();
    UpdateState();
}

void Toggle::OnPointerClick(Engine::PointerEventData&)
{
    if (!Enabled())
        return;
    Set(!_isOn);
}

void Toggle::UpdateState()
{
    if (Engine::Image* background = _background.Get())
        background->SetColor(_isOn ? _onColor : _offColor);
    if (Engine::RectTransform* handle = _handle.Get())
        handle->SetAnchoredPosition({_isOn ? _handleOffset : -_handleOffset, 0.0f});
}

} // namespace CodeBase::UI
