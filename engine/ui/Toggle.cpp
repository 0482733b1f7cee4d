/*
 * Holds one on/off value and passes a change to the group, the check graphic and the listeners, in
 * that order. Both setters and a click end in Set, which drops a value equal to the current one.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetIsOn(bool value)
{
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    Set(value, false);
}

void Toggle::Set(bool value, bool notify)
{
    if (value == _isOn)
        return;
    ToggleGroup* group = _group.Get();
    // Stored before the group is told. The group turns the others off through Set(false), which
    // doesn't call back into it, so the exchange ends there.
    _isOn = value;
    if (value && group)
        group->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify)
        _onValueChanged.Invoke(_isOn);
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    _graphic = MakeHandle(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (Graphic* graphic = _graphic.Get())
        graphic->SetTint(Color{1.0f, 1.0f, 1.0f, _isOn ? 1.0f : 0.0f});
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = _group.Get())
        old->Unregister(*this);
    _group = MakeHandle(group);
    if (group) {
        group->Register(*this);
        if (_isOn)
            group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    (void)data;
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    ToggleGroup* group = _group.Get();
    // Only a click is refused; SetIsOn(false) can still leave the group with nothing on.
    if (_isOn && group && !group->AllowSwitchOff())
        return;
    SetIsOn(!_isOn);
}

void Toggle::OnUiEnable()
{
    Selectable::OnUiEnable();
    ShowGraphic();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = _group.Get())
        group->Unregister(*this);
}

} // namespace Engine
